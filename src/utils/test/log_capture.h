// Keeps the log entries of a scope instead of printing them.
#ifndef VEXO_UTIL_TEST_LOG_CAPTURE_H
#define VEXO_UTIL_TEST_LOG_CAPTURE_H

#include <vexo_util/std/log.h>

#include <string>
#include <vector>

namespace vexo_test
{

/// Puts the logger back that was set when the object was made, whatever the
/// scope set meanwhile.
class cLoggerRestore
{
public:
    cLoggerRestore() : m_oPrevious(vexo_util::log::get_logger()) {}
    ~cLoggerRestore() { vexo_util::log::set_logger(m_oPrevious); }

    cLoggerRestore(const cLoggerRestore&) = delete;
    cLoggerRestore& operator=(const cLoggerRestore&) = delete;

private:
    vexo_util::log::logger m_oPrevious;
};

/// While it lives, the hook copies every entry into Entries(); then the
/// previous logger comes back. A null text is kept as "<null>", so it can be
/// told from an empty one.
class cLogCapture
{
public:
    struct tEntry
    {
        tTimeStamp nTimeStamp;
        int nLevel;
        std::string strMessage;
        std::string strSource;
    };

    cLogCapture()
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                m_vecEntries.push_back({sEntry.nTimeStamp, sEntry.nLogLevel,
                                        Text(sEntry.strMessage), Text(sEntry.strSource)});
            });
    }

    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    const std::vector<tEntry>& Entries() const { return m_vecEntries; }

private:
    static std::string Text(const char* strText) { return strText != nullptr ? strText : "<null>"; }

    std::vector<tEntry> m_vecEntries;
    // Declared last, so the hook is put back before the entries go.
    cLoggerRestore m_oRestore;
};

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_LOG_CAPTURE_H
