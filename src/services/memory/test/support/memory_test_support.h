// Stand-ins of the memory and sample pool tests: a runtime installed as the
// program's _runtime, an error handling service whose handlers record the
// reports and return (so a damage report does not end the test program),
// a log capture, and the reading of properties by path.
//
//     memory_test::cInstalledRuntime oRuntime;
//     auto pHandling = memory_test::make_object_ptr<memory_test::cRecordingErrorHandling>();
//     oRuntime.AddObject(pHandling, "error_handling");
//     ... code that reports ...
//     EXPECT_EQ(pHandling->Reports()[0].strDescription, "Invalid header usage count");
#ifndef VEXOMEMORY_TEST_SUPPORT_MEMORY_TEST_SUPPORT_H
#define VEXOMEMORY_TEST_SUPPORT_MEMORY_TEST_SUPPORT_H

#include <vexobase/anonymous_property.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/error_handling_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vexo_util
{

inline void PrintTo(const cResult& oResult, std::ostream* pStream)
{
    *pStream << oResult.GetErrorCode().value << " (" << oResult.GetErrorString() << ") "
             << oResult.GetDescription();
}

} // namespace vexo_util

namespace memory_test
{

using vexo::base::elasto::IErrorHandling;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

/// The number of an error code, as reports carry it.
template <typename CODE>
tInt32 code_of(CODE oCode)
{
    return tResult(oCode).GetErrorCode().value;
}

using vexo::dava::testing::cInstalledRuntime;

/// One report that reached a recording handler.
struct tReport
{
    std::string strSource;
    std::string strCategory;
    IErrorHandling::tAction eAction;
    tInt32 nCode;
    std::string strDescription;
};

/// An error handling service: its handlers record every report and return.
/// The record outlives the service as long as a handler needs it.
class cRecordingErrorHandling : public vexo::dava::catwo::object<IErrorHandling>
{
public:
    tResult CreateErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                               tAction eAction,
                               iobject_ptr<IErrorHandler>& pHandler) override
    {
        return pHandler.Reset(object_ptr<IErrorHandler>(
            make_object_ptr<cHandler>(m_pRecord, strErrorSource, strErrorCategory, eAction)));
    }

    std::vector<tReport> Reports() const
    {
        std::lock_guard<std::mutex> oLock(m_pRecord->oMutex);
        return m_pRecord->vecReports;
    }

    tVoid Clear()
    {
        std::lock_guard<std::mutex> oLock(m_pRecord->oMutex);
        m_pRecord->vecReports.clear();
    }

private:
    struct tRecord
    {
        std::mutex oMutex;
        std::vector<tReport> vecReports;
    };

    class cHandler : public vexo::dava::catwo::object<IErrorHandler>
    {
    public:
        cHandler(std::shared_ptr<tRecord> pRecord, const tChar* strSource, const tChar* strCategory,
                 tAction eAction)
            : m_pRecord(std::move(pRecord)),
              m_strSource(strSource != nullptr ? strSource : ""),
              m_strCategory(strCategory != nullptr ? strCategory : ""),
              m_eAction(eAction)
        {
        }

        tVoid Handle(tResult oResult) override
        {
            std::lock_guard<std::mutex> oLock(m_pRecord->oMutex);
            m_pRecord->vecReports.push_back({m_strSource, m_strCategory, m_eAction,
                                             oResult.GetErrorCode().value,
                                             oResult.GetDescription()});
        }

    private:
        std::shared_ptr<tRecord> m_pRecord;
        std::string m_strSource;
        std::string m_strCategory;
        tAction m_eAction;
    };

    std::shared_ptr<tRecord> m_pRecord = std::make_shared<tRecord>();
};

/// One captured log entry.
struct tLogLine
{
    std::uint8_t nLevel;
    std::string strMessage;
    std::string strSource;
};

/**
 * Collects the log entries of the test program while it lives, and those of
 * plug-ins it follows (until they are unloaded; declare it before the
 * runtime).
 */
class cLogCapture : public vexo::dava::ant::ILogger
{
public:
    cLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger([this](const vexo_util::log::tLogEntry& sEntry) { AddEntry(sEntry); });
    }

    virtual ~cLogCapture() { vexo_util::log::set_logger(m_oPrevious); }

    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.push_back({sEntry.nLogLevel, sEntry.strMessage != nullptr ? sEntry.strMessage : "",
                              sEntry.strSource != nullptr ? sEntry.strSource : ""});
    }

    /// Leads the log entries of @p pPlugin here.
    tVoid Follow(vexo::dava::ant::IPlugin* pPlugin)
    {
        auto* pLogging = vexo::dava::ant::dava_cast<vexo::dava::ant::IPluginLogging*>(pPlugin);
        if (pLogging != nullptr)
        {
            pLogging->SetLogger(this);
        }
    }

    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    std::vector<tLogLine> Lines() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }

    /// The messages of @p nLevel, in order.
    std::vector<std::string> Messages(std::uint8_t nLevel) const
    {
        std::vector<std::string> vecMessages;
        for (const tLogLine& sLine : Lines())
        {
            if (sLine.nLevel == nLevel)
            {
                vecMessages.push_back(sLine.strMessage);
            }
        }
        return vecMessages;
    }

    /// How many entries of @p nLevel hold @p strText.
    std::size_t Count(std::uint8_t nLevel, const std::string& strText) const
    {
        const std::vector<std::string> vecMessages = Messages(nLevel);
        return static_cast<std::size_t>(
            std::count_if(vecMessages.begin(), vecMessages.end(), [&](const std::string& strMessage)
                          { return strMessage.find(strText) != std::string::npos; }));
    }

    tVoid Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.clear();
    }

private:
    vexo_util::log::logger m_oPrevious;
    mutable std::mutex m_oMutex;
    std::vector<tLogLine> m_vecLines;
};

/// A property as its type name and text; {"<missing>", ""} when there is none.
struct tStored
{
    std::string strType;
    std::string strText;

    bool operator==(const tStored& o) const { return strType == o.strType && strText == o.strText; }
};

inline std::ostream& operator<<(std::ostream& oStream, const tStored& sStored)
{
    return oStream << "{" << sStored.strType << ", \"" << sStored.strText << "\"}";
}

/// The property at @p strPath ('/' between the levels) of a configuration.
inline tStored stored(const vexo::base::ant::IConfiguration& oConfiguration, const char* strPath)
{
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    if (oConfiguration.GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return {"<no properties>", ""};
    }
    vexo::base::ant::cAnonymousProperty oRead{vexo_util::cString(), vexo_util::cString(),
                                              vexo_util::cString()};
    if (vexo::base::hollow::get_property_object_by_path(*pProperties, strPath, oRead).IsFailed())
    {
        return {"<missing>", ""};
    }
    tStored sStored;
    oRead.GetType(vexo::base::ant::vexo_string<std::string>(&sStored.strType));
    oRead.ToString(vexo::base::ant::vexo_string<std::string>(&sStored.strText));
    return sStored;
}

} // namespace memory_test

#endif // VEXOMEMORY_TEST_SUPPORT_MEMORY_TEST_SUPPORT_H
