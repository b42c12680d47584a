package com.easyndk.classes;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The Java end of the native game's message bridge. Messages in both directions are JSON
 * texts. The game calls {@link #RecieveCppMessage} for every message it sends; the app
 * delivers its replies with {@link #CPPNativeCallHandler}, addressed by "to_group" and
 * "calling_method_name" to the object that asked.
 *
 * <p>Thread rule: {@link #CPPNativeCallHandler} must be called on the game's rendering thread
 * (the one that runs the frame loop, e.g. through GLSurfaceView.queueEvent), because the
 * native handlers change the game's state directly. {@link #RecieveCppMessage} is called on
 * that same thread. A reply made on another thread (a store's or an ad SDK's callback) goes
 * through {@link #deliverOnEngineThread}; the phone's program drains that queue once a frame.
 */
public final class AndroidNDKHelper {
    /** Receives the game's outgoing messages. */
    public interface Receiver {
        void onMessage(String json);
    }

    private static volatile Receiver receiver;
    private static final ConcurrentLinkedQueue<String> queued = new ConcurrentLinkedQueue<>();

    private AndroidNDKHelper() {}

    /** Installs the receiver of the game's messages (null: messages are dropped). */
    public static void setReceiver(Receiver newReceiver) {
        receiver = newReceiver;
    }

    /** Called by the native game for every outgoing message: one compact, ASCII-only JSON text. */
    public static void RecieveCppMessage(String json) {
        Receiver current = receiver;
        if (current != null) {
            current.onMessage(json);
        }
    }

    /** Delivers one incoming message, the whole JSON text, to the native game. */
    public static native void CPPNativeCallHandler(String json);

    /** Any thread: {@code json} reaches the game at its next frame, on its engine thread. */
    public static void deliverOnEngineThread(String json) {
        queued.add(json);
    }

    /**
     * Engine thread only, once a frame (the phone's program calls it): delivers the queued
     * messages in the order they came. Messages queued meanwhile wait for the next frame.
     */
    public static void deliverQueued() {
        for (int count = queued.size(); count > 0; count--) {
            String json = queued.poll();
            if (json == null) return;
            CPPNativeCallHandler(json);
        }
    }

    /** An incoming message addressed to a selector; {@code paramsJson} is a JSON value. */
    public static String envelope(String toGroup, String methodName, String paramsJson) {
        return "{\"to_group\":" + quote(toGroup) + ",\"calling_method_name\":"
                + quote(methodName) + ",\"calling_method_params\":" + paramsJson + "}";
    }

    /** A JSON string literal for {@code text}. */
    public static String quote(String text) {
        StringBuilder out = new StringBuilder(text.length() + 2).append('"');
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }
}
