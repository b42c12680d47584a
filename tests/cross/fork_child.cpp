// Forks a child that ends at once and waits for it. scripts/cross runs it under the emulator
// beside thread_start: where it does not end (the child of qemu-user 7.2 on some machines
// spins right after fork), the tests that need a second process are skipped.
#include <sys/wait.h>
#include <unistd.h>

int main() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
               ? WEXITSTATUS(status)
               : 1;
}
