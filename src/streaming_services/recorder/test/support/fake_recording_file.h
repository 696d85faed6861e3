// A recording file for the tests of the recorder's companions: it keeps
// every extension added, answers a settable time range and target name,
// and collects its referenced files.
//
//     vexo_recorder_test::cFakeRecordingFile oFile("/data/a.vexodat");
//     oFile.SetTimeRange(1000, 5000);
//     oFile.FailExtensionsFrom(1);               // the second AddExtension fails
//     oClocks.StoreToFile(oFile);
//     oFile.Extensions()[0].strName;             // in the order they were added
//     oFile.ExtensionData("marker_info");        // the bytes of one extension
//     oFile.ReferencedFiles();                   // in the order they came
#ifndef VEXORECORDER_TEST_SUPPORT_FAKE_RECORDING_FILE_H
#define VEXORECORDER_TEST_SUPPORT_FAKE_RECORDING_FILE_H

#include <vexorecorder/recording_file_access.h>

#include <vexo_util/core/result.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_recorder_test
{

/// One AddExtension call.
struct tAddedExtension
{
    std::string strName;
    std::vector<unsigned char> oData;
    tUInt32 nUserValue1;
    tUInt32 nUserValue2;
    tUInt32 nUserValue3;
};

class cFakeRecordingFile : public vexo::recorder::IRecordingFileAccess
{
public:
    explicit cFakeRecordingFile(const vexo_util::cFilename& strTargetFileName = "")
        : m_strTargetFileName(strTargetFileName)
    {
    }
    virtual ~cFakeRecordingFile() = default;

    tResult AddExtension(const vexo_util::cString& strName, const tVoid* pData, tSize szSize,
                         tUInt32 nUserValue1, tUInt32 nUserValue2, tUInt32 nUserValue3) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_nExtensionCalls++ >= m_nFailExtensionsFrom)
        {
            return tResult(ERR_FAILED,
                           ("extension '" + std::string(strName.GetPtr()) + "' refused").c_str(),
                           __LINE__, __FILE__, __func__);
        }
        const unsigned char* pBytes = static_cast<const unsigned char*>(pData);
        m_oExtensions.push_back({strName.GetPtr(),
                                 std::vector<unsigned char>(pBytes, pBytes + szSize),
                                 nUserValue1, nUserValue2, nUserValue3});
        return ERR_NOERROR;
    }

    tResult GetTimeRange(tInt64& nFirst, tInt64& nLast) const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (!m_bHasTimeRange)
        {
            return tResult(ERR_NOT_INITIALIZED, "no sample in the file", __LINE__, __FILE__,
                           __func__);
        }
        nFirst = m_nFirst;
        nLast = m_nLast;
        return ERR_NOERROR;
    }

    vexo_util::cFilename GetTargetFileName() const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_strTargetFileName;
    }

    void AddReferencedFile(const vexo_util::cFilename& strName) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oReferencedFiles.push_back(strName.GetPtr());
    }

    void SetTimeRange(tInt64 nFirst, tInt64 nLast)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bHasTimeRange = true;
        m_nFirst = nFirst;
        m_nLast = nLast;
    }
    /// GetTimeRange fails again, as for a file without samples.
    void ClearTimeRange()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bHasTimeRange = false;
    }
    void SetTargetFileName(const vexo_util::cFilename& strName)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_strTargetFileName = strName;
    }
    /// AddExtension fails from its call number @p nCall on (0 is the first).
    void FailExtensionsFrom(std::size_t nCall)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nFailExtensionsFrom = nCall;
    }

    std::vector<tAddedExtension> Extensions() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_oExtensions;
    }
    /// The data of the extension named @p strName; empty when there is none.
    std::vector<unsigned char> ExtensionData(const std::string& strName) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (const tAddedExtension& oExtension : m_oExtensions)
        {
            if (oExtension.strName == strName)
            {
                return oExtension.oData;
            }
        }
        return {};
    }
    bool HasExtension(const std::string& strName) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (const tAddedExtension& oExtension : m_oExtensions)
        {
            if (oExtension.strName == strName)
            {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> ReferencedFiles() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_oReferencedFiles;
    }

private:
    mutable std::mutex m_oMutex;
    vexo_util::cFilename m_strTargetFileName;
    bool m_bHasTimeRange = false;
    tInt64 m_nFirst = 0;
    tInt64 m_nLast = 0;
    std::size_t m_nExtensionCalls = 0;
    std::size_t m_nFailExtensionsFrom = static_cast<std::size_t>(-1);
    std::vector<tAddedExtension> m_oExtensions;
    std::vector<std::string> m_oReferencedFiles;
};

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_FAKE_RECORDING_FILE_H
