package com.fruit.game;

import android.os.Bundle;

import com.easyndk.classes.AndroidNDKHelper;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity, on SDL's activity: SDL loads the libraries below in order (on Android
 * 5.x the linker does not find an app's libraries by itself) and runs SDL_main of the last
 * one, libgame.so, on its game thread, which starts the game through its start hook.
 */
public class FruitActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "game"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before the game starts: its first messages already need a receiver.
        AndroidNDKHelper.setReceiver(new StandInPlatform());
        super.onCreate(savedInstanceState);
    }
}
