/* Counts the frames a program presents, for scripts/bench: preloaded (LD_PRELOAD) into the game,
 * it wraps SDL_RenderPresent and keeps the count, a 64-bit integer, in the file named by
 * PRESENT_COUNT_FILE, mapped into memory so that counting costs no system call. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* counter(void) {
    static volatile uint64_t* count;
    if (!count) {
        const char* path = getenv("PRESENT_COUNT_FILE");
        int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
        if (fd < 0 || ftruncate(fd, sizeof(uint64_t)) != 0) return NULL;
        void* map = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (map != MAP_FAILED) count = map;
    }
    return count;
}

void SDL_RenderPresent(void* renderer) {
    static void (*present)(void*);
    if (!present) {
        // Copied, not cast: ISO C has no conversion from an object pointer to a function one.
        void* symbol = dlsym(RTLD_NEXT, "SDL_RenderPresent");
        memcpy(&present, &symbol, sizeof present);
    }
    volatile uint64_t* count = counter();
    if (count) ++*count;
    present(renderer);
}
