// Runs a built program for a test: arguments, environment, working folder,
// resource limits and ignored signals as given; standard output and standard
// error collected (each a pipe, or a pseudo-terminal when asked); killed when
// it outlives its time limit.
//
//     tProgramRun oRun;
//     oRun.strProgram = PAGE_TRANSFORM_PROGRAM;
//     oRun.vecArguments = {"--help"};
//     const tProgramOutcome oOutcome = run_program(oRun);
//     EXPECT_EQ(0, oOutcome.nExitCode);
#ifndef VEXOTOOLSDK_TESTING_PROGRAM_RUNNER_H
#define VEXOTOOLSDK_TESTING_PROGRAM_RUNNER_H

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace vexo
{
namespace tool
{
namespace testing
{

struct tResourceLimit
{
    int nResource = 0;
    rlim_t nSoft = RLIM_INFINITY;
    rlim_t nHard = RLIM_INFINITY;
};

enum class tOutput
{
    Pipe,
    /// A pseudo-terminal: the program sees a terminal on that stream.
    Terminal
};

struct tProgramRun
{
    std::string strProgram;
    std::vector<std::string> vecArguments;
    /// Changes to this process's environment: a value sets, none unsets.
    std::map<std::string, std::optional<std::string>> mapEnvironment;
    /// Empty: this process's working folder.
    std::string strWorkingFolder;
    std::vector<tResourceLimit> vecLimits;
    /// Signals the program starts with ignored (SIGXFSZ, say).
    std::vector<int> vecIgnoredSignals;
    std::string strInput;
    tOutput eStandardOutput = tOutput::Pipe;
    tOutput eStandardError = tOutput::Pipe;
    std::chrono::milliseconds tmTimeLimit{120000};
};

struct tProgramOutcome
{
    /// The exit code; -1 when the program did not exit by itself.
    int nExitCode = -1;
    /// The signal that ended it; 0 when it exited.
    int nSignal = 0;
    bool bTimedOut = false;
    std::string strOutput;
    std::string strError;
    /// Why the program could not be started; empty when it ran.
    std::string strStartError;
};

tProgramOutcome run_program(const tProgramRun& oRun);

/// A folder of its own below the system's temporary folder, removed with
/// everything in it when the object goes.
class cTemporaryFolder
{
public:
    cTemporaryFolder();
    ~cTemporaryFolder();
    cTemporaryFolder(const cTemporaryFolder&) = delete;
    cTemporaryFolder& operator=(const cTemporaryFolder&) = delete;

    const std::string& GetPath() const
    {
        return m_strPath;
    }
    /// The folder's path joined with @p strName.
    std::string operator/(const std::string& strName) const;

private:
    std::string m_strPath;
};

/// The file's bytes; empty when it cannot be read.
std::string read_file(const std::string& strPath);
/// Creates or truncates; throws std::runtime_error when that fails.
void write_file(const std::string& strPath, const std::string& strContent);

} // namespace testing
} // namespace tool
} // namespace vexo

#endif // VEXOTOOLSDK_TESTING_PROGRAM_RUNNER_H
