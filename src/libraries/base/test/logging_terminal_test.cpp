// Log lines and messages on the standard streams: colours on a terminal,
// plain text elsewhere, and the built-in loggers' level ranges. Whether a
// stream is a terminal is decided once per process, so every test runs in a
// child process that sets the streams up before anything is coloured.
#include "logging_test_support.h"
#include "own_process.h"

#include <vexobase/terminal_color.h>
#include <vexobase/vexo_logging.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using vexo::base::ant::cLogging;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_test::make_entry;
using vexo_test::run_in_own_process;
using vexo_test::stream_content;

/// Points a standard stream's descriptor elsewhere until destroyed.
class cRedirect
{
public:
    // The current descriptor is duplicated first, because dup2 closes it. The target stays with
    // the caller, which has to close it.
    cRedirect(FILE* pStream, int nTarget) : m_pStream(pStream), m_nSaved(::dup(::fileno(pStream)))
    {
        // Text still in the stdio buffer belongs to the old destination and has to leave before
        // the switch.
        std::fflush(m_pStream);
        ::dup2(nTarget, ::fileno(m_pStream));
    }
    ~cRedirect()
    {
        // Flushing comes before restoring; otherwise text buffered during the redirection would
        // end up on the original stream.
        std::fflush(m_pStream);
        ::dup2(m_nSaved, ::fileno(m_pStream));
        ::close(m_nSaved);
    }

private:
    FILE* m_pStream;
    int m_nSaved;
};

/// What the terminal has received so far.
std::string read_terminal(int nMaster)
{
    std::string strContent;
    pollfd sPoll{nMaster, POLLIN, 0};
    // A plain read would block once the terminal is drained while its other end is open, so the
    // loop ends after 200 ms without new data. Output has to be flushed before this is called.
    while (::poll(&sPoll, 1, 200) > 0)
    {
        tChar aBuffer[1024];
        const ssize_t nRead = ::read(nMaster, aBuffer, sizeof(aBuffer));
        if (nRead <= 0)
        {
            break;
        }
        strContent.append(aBuffer, static_cast<tSize>(nRead));
    }
    return strContent;
}

// Colour sequences as macros, so that they join with neighbouring literals into one expected
// string: light grey, reset, bold yellow and bold red.
#define LG "\x1b[0;37m"
#define RS "\x1b[0m"
#define YE "\x1b[1;33m"
#define BR "\x1b[1;31m"

TEST(LoggingTerminalTest, ColoursOnlyOnTerminals)
{
    run_in_own_process(
        []
        {
            // O_NOCTTY keeps the pseudo terminal from becoming the controlling terminal of the
            // test process.
            const int nMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
            ASSERT_GE(nMaster, 0);
            // Access has to be granted and the slave unlocked before the slave can be opened.
            ASSERT_EQ(0, ::grantpt(nMaster));
            ASSERT_EQ(0, ::unlockpt(nMaster));
            const int nSlave = ::open(::ptsname(nMaster), O_RDWR | O_NOCTTY);
            ASSERT_GE(nSlave, 0);
            termios sMode{};
            // Raw mode switches off output processing. Otherwise the terminal would turn each "\n"
            // into "\r\n" and the comparison below would fail.
            ASSERT_EQ(0, ::tcgetattr(nSlave, &sMode));
            ::cfmakeraw(&sMode);
            ASSERT_EQ(0, ::tcsetattr(nSlave, TCSANOW, &sMode));
            FILE* const pErrors = std::tmpfile();
            ASSERT_NE(nullptr, pErrors);

            std::string strTerminal;
            std::string strErrors;
            {
                // One stream goes to a terminal and the other to a file, which shows that the
                // choice of colours is made for each stream separately.
                const cRedirect oOut(stdout, nSlave);
                const cRedirect oErr(stderr, ::fileno(pErrors));
                // This message has a bracketed part between two pieces of text, so the colour has
                // to change within one entry and return after it. The source path is expected to
                // be cut down to "s.cpp(1)".
                vexo::base::ant::colored_output(
                    make_entry(20, "a [File: f.cpp] [Line: 2] [Func: g]\nb", "/p/s.cpp(1)"),
                    stdout);
                // Without a source, the line ends after the message, with no empty brackets.
                vexo::base::ant::colored_output(make_entry(25, "plain", nullptr), stdout);
                vexo::base::ant::colored_output(make_entry(10, "e", nullptr), stderr);
                vexo::base::terminal::hollow::print("p%d ", 1);
                vexo::base::terminal::hollow::print_warning("w%d", 2);
                vexo::base::terminal::hollow::print_error("e%d", 3);
                vexo::tool::ui::show_info(false, "T", "i");
                vexo::tool::ui::show_warning(false, "T", "w");
                vexo::tool::ui::show_error(false, "T", "e");
                vexo::tool::ui::show_gui_tool_help("H", "h");
                // Both results are read while the redirections are still in place, so the buffers
                // have to be emptied here and not left to the destructors.
                std::fflush(stdout);
                std::fflush(stderr);
                strTerminal = read_terminal(nMaster);
                strErrors = stream_content(pErrors);
            }
            // The warning's own text is yellow, while time, bracketed details and source are grey.
            // An info entry has the reset sequence as its colour, hence the doubled RS around
            // "[INFO]: ". The print functions add no line end, so "p1 ", "w2" and the title "T"
            // run together.
            EXPECT_EQ(LG "2020-03-04 05:06:07 " RS YE "[WARNING]: " RS YE "a " RS
                      LG "[File: f.cpp] [Line: 2] [Func: g]" RS YE "\nb" RS LG " [s.cpp(1)]" RS "\n"
                      LG "2020-03-04 05:06:07 " RS RS "[INFO]: " RS RS "plain" RS "\n"
                      "p1 " YE "w2" RS
                      "T\n\ni\n"
                      YE "T\n\nw\n" RS
                      "H\n\nh\n",
                      strTerminal);
            // Standard error is a file here: no escape sequences.
            EXPECT_EQ("2020-03-04 05:06:07 [ERROR]: e\ne3T\n\ne\n", strErrors);
            EXPECT_EQ(100, vexo::tool::ui::get_desired_gui_tool_help_width());
            std::fclose(pErrors);
            ::close(nSlave);
            ::close(nMaster);
        });
}

struct tStreams
{
    std::string strOut;
    std::string strErr;
};

/// Runs @p fnBody with both standard streams written into files; it gets
/// the file behind standard output.
template <typename Body>
tStreams capture_streams(Body&& fnBody)
{
    FILE* const pOut = std::tmpfile();
    FILE* const pErr = std::tmpfile();
    tStreams sStreams;
    if (pOut == nullptr || pErr == nullptr)
    {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and empty streams are returned.
        ADD_FAILURE() << "no temporary file";
        return sStreams;
    }
    {
        // The inner scope ends the redirections, and with that flushes them, before the files are
        // read and closed below.
        const cRedirect oOut(stdout, ::fileno(pOut));
        const cRedirect oErr(stderr, ::fileno(pErr));
        fnBody(pOut);
    }
    sStreams.strOut = stream_content(pOut);
    sStreams.strErr = stream_content(pErr);
    std::fclose(pOut);
    std::fclose(pErr);
    return sStreams;
}

TEST(LoggingTerminalTest, LauncherDefaultsWriteEverythingToStandardOutput)
{
    run_in_own_process(
        []
        {
            std::string strWrittenAtOnce;
            const tStreams sStreams = capture_streams(
                [&](FILE* pOut)
                {
                    // A queue period of 0 passes entries on during the call. Standard output takes
                    // levels 0 to 255 and standard error 0 to 0, so even an error of level 10 goes
                    // to standard output.
                    const object_ptr<cLogging> pService =
                        make_object_ptr<cLogging>(0, 0, 255, 0, 0, 0, 0);
                    pService->AddEntry(make_entry(10, "error", nullptr));
                    std::fflush(stdout);
                    // The file is read between two entries, which shows that the first was written
                    // without waiting for later ones or for the service to end.
                    strWrittenAtOnce = stream_content(pOut);
                    pService->AddEntry(make_entry(40, "dump", "d.cpp(4)"));
                    // A later service with another range uses the same logger.
                    const object_ptr<cLogging> pLater =
                        make_object_ptr<cLogging>(0, 0, 30, 0, 0, 0, 0);
                    // Level 255 lies outside this service's range of 0 to 30, so the line appears
                    // because the first service's range still applies. It is expected once, not
                    // once for each service.
                    pLater->AddEntry(make_entry(255, "all", nullptr));
                });
            EXPECT_EQ("2020-03-04 05:06:07 [ERROR]: error\n", strWrittenAtOnce);
            EXPECT_EQ("2020-03-04 05:06:07 [ERROR]: error\n"
                      "2020-03-04 05:06:07 [DUMP]: dump [d.cpp(4)]\n"
                      "2020-03-04 05:06:07 [DUMP]: all\n",
                      sStreams.strOut);
            EXPECT_EQ("", sStreams.strErr);
        });
}

TEST(LoggingTerminalTest, RangesSplitTheStreams)
{
    run_in_own_process(
        []
        {
            const tStreams sStreams = capture_streams(
                [](FILE*)
                {
                    // Standard output takes levels 20 to 255 and standard error 0 to 10. The gap
                    // between them is deliberate: level 15 below fits neither range and must
                    // appear in neither stream.
                    const object_ptr<cLogging> pService =
                        make_object_ptr<cLogging>(0, 20, 255, 0, 10, 0, 0);
                    pService->AddEntry(make_entry(10, "error", nullptr));
                    pService->AddEntry(make_entry(20, "warning", nullptr));
                    pService->AddEntry(make_entry(15, "between", nullptr));
                    // Through the process-wide hook as well.
                    vexo_util::log::add_entry(vexo_test::make_entry(10, "hooked", nullptr));
                });
            EXPECT_EQ("2020-03-04 05:06:07 [WARNING]: warning\n", sStreams.strOut);
            // The entry sent through the hook follows the direct one, so both ways in lead to the
            // same range check and keep their order.
            EXPECT_EQ("2020-03-04 05:06:07 [ERROR]: error\n"
                      "2020-03-04 05:06:07 [ERROR]: hooked\n",
                      sStreams.strErr);
        });
}

} // namespace
