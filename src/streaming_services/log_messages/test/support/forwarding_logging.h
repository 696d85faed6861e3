// A logging service with none of the runtime's care: it is the logging hook
// of the program while it lives and hands every entry to every registered
// logger, also one that a logger logs while it handles one, and also back to
// that logger. What a logger must bear on its own.
#ifndef VEXOLOGMESSAGES_TEST_SUPPORT_FORWARDING_LOGGING_H
#define VEXOLOGMESSAGES_TEST_SUPPORT_FORWARDING_LOGGING_H

#include <vexobase/logging_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace vexo_log_messages_test
{

class cForwardingLogging : public vexo::dava::catwo::object<vexo::services::ant::ILogging>
{
public:
    cForwardingLogging() : m_fnPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger([this](const vexo_util::log::tLogEntry& sEntry)
                                   { Forward(sEntry); });
    }
    ~cForwardingLogging() override { vexo_util::log::set_logger(m_fnPrevious); }

    tResult RegisterLogger(vexo::dava::ant::ILogger& oLogger) override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_vecLoggers.push_back(&oLogger);
        return ERR_NOERROR;
    }

    tResult UnregisterLogger(vexo::dava::ant::ILogger& oLogger) override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_vecLoggers.erase(std::remove(m_vecLoggers.begin(), m_vecLoggers.end(), &oLogger),
                           m_vecLoggers.end());
        return ERR_NOERROR;
    }

    std::size_t LoggerCount()
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        return m_vecLoggers.size();
    }

    void Forward(const vexo_util::log::tLogEntry& sEntry)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        for (vexo::dava::ant::ILogger* pLogger :
             std::vector<vexo::dava::ant::ILogger*>(m_vecLoggers))
        {
            pLogger->AddEntry(sEntry);
        }
    }

private:
    vexo_util::log::logger m_fnPrevious;
    std::recursive_mutex m_oMutex;
    std::vector<vexo::dava::ant::ILogger*> m_vecLoggers;
};

} // namespace vexo_log_messages_test

#endif // VEXOLOGMESSAGES_TEST_SUPPORT_FORWARDING_LOGGING_H
