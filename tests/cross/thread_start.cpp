// Starts one thread and waits for it: the least a program can ask of threads. scripts/cross
// runs it under the emulator first; where it does not end (qemu-user 7.2 on some machines
// spins in pthread_create), the tests run with async work inline (ENGINE_INLINE_ASYNC=1).
#include <cstdio>
#include <thread>

int main() {
    std::thread thread([] { std::puts("in thread"); });
    thread.join();
    return 0;
}
