// Collects the log entries of one scope instead of printing them, and puts
// the previous logger back at its end.
#ifndef VEXOBASE_TEST_MACRO_LOG_CAPTURE_H
#define VEXOBASE_TEST_MACRO_LOG_CAPTURE_H

#include <vexo_util/std/log.h>

#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace base
{
namespace test
{

class cMacroLogCapture
{
public:
    struct tEntry
    {
        tUInt8 nLevel;
        std::string strMessage;
        std::string strSource;
    };

    cMacroLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_oEntries.push_back({sEntry.nLogLevel, sEntry.strMessage ? sEntry.strMessage : "",
                                      sEntry.strSource ? sEntry.strSource : ""});
            });
    }

    ~cMacroLogCapture() { vexo_util::log::set_logger(m_oPrevious); }

    cMacroLogCapture(const cMacroLogCapture&) = delete;
    cMacroLogCapture& operator=(const cMacroLogCapture&) = delete;

    std::vector<tEntry> Entries() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_oEntries;
    }

private:
    vexo_util::log::logger m_oPrevious;
    mutable std::mutex m_oMutex;
    std::vector<tEntry> m_oEntries;
};

} // namespace test
} // namespace base
} // namespace vexo

#endif // VEXOBASE_TEST_MACRO_LOG_CAPTURE_H
