// A program for the tests of the program runner and the print helpers; its
// first argument says what it does.
//   print <text> | warning <text> | error <text>   the print helpers
//   show_error <title> <text>                      the tool message
//   env <name>              the variable's value, or "<unset>"
//   cwd                     the working folder
//   exit <code>             ends with that code
//   streams                 "out" on standard output, "err" on standard error
//   stdin                   echoes standard input
//   write <path> <bytes>    writes that many bytes, tells "written" or the error
//   hang                    waits for a signal that never comes
#include <vexobase/terminal_color.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace vexo::base::terminal::hollow;
    const std::string strMode = argc > 1 ? argv[1] : "";
    const char* const strFirst = argc > 2 ? argv[2] : "";
    if (strMode == "print")
    {
        print("%s", strFirst);
    }
    else if (strMode == "warning")
    {
        print_warning("%s", strFirst);
    }
    else if (strMode == "error")
    {
        print_error("%s", strFirst);
    }
    else if (strMode == "show_error")
    {
        vexo::tool::ui::show_error(false, strFirst, argc > 3 ? argv[3] : "");
    }
    else if (strMode == "env")
    {
        const char* const strValue = std::getenv(strFirst);
        std::fputs(strValue != nullptr ? strValue : "<unset>", stdout);
    }
    else if (strMode == "cwd")
    {
        char aFolder[4096];
        std::fputs(::getcwd(aFolder, sizeof(aFolder)) != nullptr ? aFolder : "?", stdout);
    }
    else if (strMode == "exit")
    {
        return std::atoi(strFirst);
    }
    else if (strMode == "streams")
    {
        std::fputs("out", stdout);
        std::fputs("err", stderr);
    }
    else if (strMode == "stdin")
    {
        int nChar;
        while ((nChar = std::getchar()) != EOF)
        {
            std::putchar(nChar);
        }
    }
    else if (strMode == "write")
    {
        const int nFd = ::open(strFirst, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string strBytes(static_cast<std::size_t>(std::atol(argc > 3 ? argv[3] : "0")), 'x');
        const ssize_t nWritten = nFd < 0 ? -1 : ::write(nFd, strBytes.data(), strBytes.size());
        if (nWritten == static_cast<ssize_t>(strBytes.size()))
        {
            std::fputs("written", stdout);
        }
        else
        {
            std::fputs(nWritten < 0 ? std::strerror(errno) : "short", stdout);
        }
    }
    else if (strMode == "hang")
    {
        for (;;)
        {
            ::pause();
        }
    }
    else
    {
        return 2;
    }
    return 0;
}
