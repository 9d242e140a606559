// The least any reader of a file's format must do: open each file named on
// the command line, read its first 64 KiB and close it. Exit status 1 when a
// file cannot be opened.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char buffer[64 * 1024];
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, buffer, sizeof buffer) < 0)
            status = 1;
        if (fd >= 0)
            ::close(fd);
    }
    return status;
}
