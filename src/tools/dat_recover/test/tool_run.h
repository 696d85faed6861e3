// Runs the built dat_recover for its tests, and reads and writes the files
// they hand it.
#ifndef DAT_RECOVER_TEST_TOOL_RUN_H
#define DAT_RECOVER_TEST_TOOL_RUN_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace dat_recover_test
{

using Bytes = std::vector<uint8_t>;

struct ToolRun
{
    // Stays -1, which no exit status can be, when the pipe cannot be opened or its status shows no
    // normal exit.
    int exit_code = -1;
    std::string output;
};

/// The program with @p arguments (each quoted), stdout and stderr together.
inline ToolRun runTool(const std::vector<std::string>& arguments)
{
    std::string command = DAT_RECOVER_PROGRAM;
    for (const std::string& argument : arguments)
    {
        // Single quotes keep the shell from splitting or expanding an argument; the argument
        // itself must hold none, as it would end the quoting.
        command += " '" + argument + "'";
    }
    // popen passes on stdout alone, so without this the messages on stderr would be missing from
    // output.
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        run.output = "popen failed";
        return run;
    }
    char buffer[4096];
    size_t got = 0;
    // Read to the end before pclose, so that a program with much output is not stopped by a full
    // or closed pipe.
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    {
        run.output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status))
    {
        run.exit_code = WEXITSTATUS(status);
    }
    return run;
}

// A file that cannot be opened gives no bytes, the same as an empty one.
inline Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace dat_recover_test

#endif // DAT_RECOVER_TEST_TOOL_RUN_H
