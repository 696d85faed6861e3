#include <vexorecorder/recording_file_registry.h>

namespace vexo
{
namespace recorder
{

using vexo_util::cFilename;

cRecordingFileRegistry& cRecordingFileRegistry::GetInstance()
{
    static cRecordingFileRegistry oRegistry;
    return oRegistry;
}

void cRecordingFileRegistry::RegisterFile(IRecordingFileAccess& oFile)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (m_setFiles.count(&oFile) != 0)
    {
        return;
    }
    const cFilename strTarget = oFile.GetTargetFileName();
    for (IRecordingFileAccess* pRegistered : m_setFiles)
    {
        oFile.AddReferencedFile(pRegistered->GetTargetFileName());
        pRegistered->AddReferencedFile(strTarget);
    }
    m_setFiles.insert(&oFile);
    const auto itReserved = m_mapReservedNames.find(strTarget.GetPtr());
    if (itReserved != m_mapReservedNames.end())
    {
        DropReservation(itReserved->second);
    }
}

void cRecordingFileRegistry::UnregisterFile(IRecordingFileAccess& oFile)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_setFiles.erase(&oFile);
}

cRecordingFileRegistry::cNameLock cRecordingFileRegistry::LockNames()
{
    return cNameLock(*this);
}

void cRecordingFileRegistry::ReleaseReservation(const cFileNameGenerator& oGenerator)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    DropReservation(&oGenerator);
}

void cRecordingFileRegistry::DropReservation(const cFileNameGenerator* pGenerator)
{
    const auto itReservation = m_mapReservations.find(pGenerator);
    if (itReservation == m_mapReservations.end())
    {
        return;
    }
    m_mapReservedNames.erase(itReservation->second);
    m_mapReservations.erase(itReservation);
}

cRecordingFileRegistry::cNameLock::cNameLock(cRecordingFileRegistry& oRegistry)
    : m_oRegistry(oRegistry), m_oLock(oRegistry.m_oMutex)
{
}

tBool cRecordingFileRegistry::cNameLock::IsInUse(const cFilename& strName,
                                                 const cFileNameGenerator* pGenerator,
                                                 const IRecordingFileAccess* pIgnoredFile) const
{
    const std::string strKey = strName.GetPtr();
    for (const IRecordingFileAccess* pFile : m_oRegistry.m_setFiles)
    {
        if (pFile != pIgnoredFile && strKey == pFile->GetTargetFileName().GetPtr())
        {
            return true;
        }
    }
    const auto itReserved = m_oRegistry.m_mapReservedNames.find(strKey);
    return itReserved != m_oRegistry.m_mapReservedNames.end() && itReserved->second != pGenerator;
}

void cRecordingFileRegistry::cNameLock::Reserve(const cFileNameGenerator& oGenerator,
                                                const cFilename& strName)
{
    const std::string strKey = strName.GetPtr();
    m_oRegistry.DropReservation(&oGenerator);
    // A name is reserved by one generator at a time: the caller checked it.
    const auto itReserved = m_oRegistry.m_mapReservedNames.find(strKey);
    if (itReserved != m_oRegistry.m_mapReservedNames.end())
    {
        m_oRegistry.DropReservation(itReserved->second);
    }
    m_oRegistry.m_mapReservedNames.emplace(strKey, &oGenerator);
    m_oRegistry.m_mapReservations.emplace(&oGenerator, strKey);
}

} // namespace recorder
} // namespace vexo
