/*
 * Keeps repository documents as bytes in memory and can load them back into the same repository
 * later. The constructor lets a cBaseModelRepository that has a model write itself through
 * SaveCopy into a scratch file and reads that file into m_vecCopies. Restore goes the other way,
 * from the bytes to a new scratch file to LoadCopy. A scratch file lasts for one transfer only, so
 * between calls the copies depend on nothing on disk.
 */
#include "history_start.h"

#include <vexomodel/model_essentials/basemodelrepository.h>

#include "../model_essentials/model_log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vexo
{
namespace model
{
namespace command
{
namespace detail
{
namespace
{

/// A directory of this process's own, removed with its one file at the end.
class cScratchFile
{
public:
    cScratchFile()
    {
        const char* strTemp = std::getenv("TMPDIR");
        std::string strTemplate =
            std::string(strTemp != nullptr && *strTemp != '\0' ? strTemp : "/tmp") +
            "/vexo_history_XXXXXX";
        // mkdtemp replaces the six X in place, so the string is the real directory name
        // afterwards. On failure both members stay empty, and the destructor then removes nothing.
        if (::mkdtemp(&strTemplate[0]) != nullptr)
        {
            m_strDirectory = strTemplate;
            m_strPath = m_strDirectory + "/document.xml";
        }
    }
    ~cScratchFile()
    {
        if (!m_strDirectory.empty())
        {
            // The file goes first because rmdir removes only empty directories.
            std::remove(m_strPath.c_str());
            ::rmdir(m_strDirectory.c_str());
        }
    }
    cScratchFile(const cScratchFile&) = delete;
    cScratchFile& operator=(const cScratchFile&) = delete;

    /// Empty when no directory could be made.
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strDirectory;
    std::string m_strPath;
};

tResult NoScratch()
{
    return VEXOMODEL_ERROR(ERR_OPEN_FAILED, "No temporary directory for the history's start");
}

} // namespace

cHistoryStart::cHistoryStart(const std::vector<std::shared_ptr<IModelRepository>>& vecRepositories)
{
    for (const std::shared_ptr<IModelRepository>& pRepository : vecRepositories)
    {
        ant::cBaseModelRepository* pBase =
            dynamic_cast<ant::cBaseModelRepository*>(pRepository.get());
        if (pBase == nullptr || !pBase->GetModel())
        {
            continue;
        }
        const cScratchFile oScratch;
        if (oScratch.Path().empty() || pBase->SaveCopy(oScratch.Path()).IsFailed())
        {
            // A repository skipped here has no entry, so Holds returns false and Restore answers
            // ERR_NOT_FOUND for it.
            continue;
        }
        std::ifstream oStream(oScratch.Path(), std::ios::binary);
        std::ostringstream oBytes;
        oBytes << oStream.rdbuf();
        if (oStream.bad())
        {
            continue;
        }
        // The raw pointer serves only as an identity to compare with; it neither owns the
        // repository nor is followed.
        m_vecCopies.push_back(tCopy{pRepository.get(), oBytes.str()});
    }
}

bool cHistoryStart::Holds(const IModelRepository& oRepository) const
{
    for (const tCopy& sCopy : m_vecCopies)
    {
        if (sCopy.pRepository == &oRepository)
        {
            return true;
        }
    }
    return false;
}

tResult cHistoryStart::Restore(IModelRepository& oRepository) const
{
    ant::cBaseModelRepository* pBase = dynamic_cast<ant::cBaseModelRepository*>(&oRepository);
    for (const tCopy& sCopy : m_vecCopies)
    {
        if (sCopy.pRepository != &oRepository || pBase == nullptr)
        {
            continue;
        }
        const cScratchFile oScratch;
        if (oScratch.Path().empty())
        {
            return NoScratch();
        }
        {
            std::ofstream oStream(oScratch.Path(), std::ios::binary | std::ios::trunc);
            oStream << sCopy.strBytes;
            // Closing flushes the buffer, so a full disk shows in the stream state before LoadCopy
            // reads the file.
            oStream.close();
            if (!oStream)
            {
                return NoScratch();
            }
        }
        return pBase->LoadCopy(oScratch.Path());
    }
    return VEXOMODEL_ERROR(ERR_NOT_FOUND, "The repository was not copied at the history's start");
}

} // namespace detail
} // namespace command
} // namespace model
} // namespace vexo
