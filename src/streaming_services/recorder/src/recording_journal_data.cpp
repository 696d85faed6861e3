#include <vexorecorder/recording_journal_data.h>

#include <vexorecorder/file_move.h>
#include <vexorecorder/suffix_format.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>

#include <cstring>

namespace vexo
{
namespace recorder
{

namespace
{

const char s_strMagic[] = "vexo_recording";
/// Enough for every name a collision could need.
constexpr tUInt64 s_nMaxCollisions = 100000;

void Append(std::vector<uint8_t>& vecBytes, const std::string& strText)
{
    vecBytes.insert(vecBytes.end(), strText.begin(), strText.end());
    vecBytes.push_back(0);
}

} // namespace

std::vector<uint8_t> SerializeRecordingJournalData(const tRecordingJournalData& sData)
{
    std::vector<uint8_t> vecBytes;
    Append(vecBytes, s_strMagic);
    Append(vecBytes, sData.strTargetFileName);
    Append(vecBytes, sData.strCollisionSuffixFormat);
    for (const std::string& strReferenced : sData.vecReferencedFiles)
    {
        Append(vecBytes, strReferenced);
    }
    return vecBytes;
}

bool ParseRecordingJournalData(const std::vector<uint8_t>& vecBytes, tRecordingJournalData& sData)
{
    std::vector<std::string> vecTexts;
    size_t nStart = 0;
    for (size_t nIndex = 0; nIndex < vecBytes.size(); ++nIndex)
    {
        if (vecBytes[nIndex] == 0)
        {
            vecTexts.emplace_back(reinterpret_cast<const char*>(vecBytes.data()) + nStart,
                                  nIndex - nStart);
            nStart = nIndex + 1;
        }
    }
    if (nStart != vecBytes.size() || vecTexts.size() < 3 || vecTexts[0] != s_strMagic ||
        vecTexts[1].empty())
    {
        return false;
    }
    sData.strTargetFileName = vecTexts[1];
    sData.strCollisionSuffixFormat = vecTexts[2];
    sData.vecReferencedFiles.assign(vecTexts.begin() + 3, vecTexts.end());
    return true;
}

tResult MoveToRecordingTarget(const std::string& strFrom, const tRecordingJournalData& sData,
                              std::string& strMovedTo)
{
    strMovedTo = strFrom;
    const vexo_util::cFilename strTarget(sData.strTargetFileName.c_str());
    vexo_util::cFilename strCandidate = strTarget;
    for (tUInt64 nTry = 1;; ++nTry)
    {
        const tResult oMoved = move_file_without_overwriting(strFrom.c_str(), strCandidate);
        if (oMoved.IsOk())
        {
            strMovedTo = strCandidate.GetPtr();
            return ERR_NOERROR;
        }
        if (oMoved != ERR_RESOURCE_IN_USE)
        {
            return oMoved;
        }
        if (nTry > s_nMaxCollisions)
        {
            return tResult(
                ERR_RESOURCE_IN_USE,
                vexo_util::cString::Format("No free name for '%s'.", strTarget.GetPtr()).GetPtr(),
                __LINE__, __FILE__, __func__);
        }
        vexo_util::cString strSuffix;
        const tResult oFormatted =
            FormatSuffix(sData.strCollisionSuffixFormat.c_str(), nTry, strSuffix);
        if (oFormatted.IsFailed())
        {
            return oFormatted;
        }
        strCandidate = strTarget.GetPath();
        strCandidate.AppendPath(strTarget.GetNameWithoutExtension());
        strCandidate = strCandidate + strSuffix.GetPtr();
        strCandidate = strCandidate + "." + strTarget.GetExtension().GetPtr();
    }
}

} // namespace recorder
} // namespace vexo
