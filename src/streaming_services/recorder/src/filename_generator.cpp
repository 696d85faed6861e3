/*
 * Produces the names a recorder writes to: the first file, the files after a split and a temporary
 * file. A requested name or the filename property has its macros resolved and then passes through
 * MakeCollisionFree, which adds numbered suffixes until the name is free on disk and in the shared
 * registry. GetNewFileName has to succeed before GetSplitFileName, because it stores the base name
 * and resets the split counter. Names for new and split files are also reserved in the registry,
 * and the destructor gives the reservation back.
 */
#include <vexorecorder/filename_generator.h>

#include <vexorecorder/recording_file_registry.h>
#include <vexorecorder/suffix_format.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/macro_resolver.h>

namespace vexo
{
namespace recorder
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

constexpr const tChar* strNoTemporaryName =
    "The property filename is not set. This is required for file based history mode in order "
    "to create temporary files. If you do not want to or cannot specify the filename right from "
    "the beginning set the filename property to point to a temporary file on the same "
    "filesystem, that you want your final recordings to reside on. The temporary file will be "
    "moved to the final location.";

// Relative names are bound to the directory that is current at the time of the call.
cFilename MakeAbsolute(const cFilename& strName)
{
    return strName.CreateAbsolutePath(vexo_util::cFileSystem::GetCurDirectory());
}

} // namespace

// Atomic, so generators constructed on different threads still get different indexes, starting at
// 0.
std::atomic<tUInt64> cFileNameGenerator::m_sInstanceCounter{0};

cFileNameGenerator::cFileNameGenerator()
    : m_nInstanceIndex(m_sInstanceCounter.fetch_add(1)),
      m_oRegistry(cRecordingFileRegistry::GetInstance())
{
    m_strFilename.SetFilenameExtensionFilter("VEXO DAT files (*.vexodat)");
    // Registration fails only without memory; the class factory turns the
    // throw into its result.
    const tResult aResults[] = {
        RegisterPropertyVariable("filename", m_strFilename),
        RegisterPropertyVariable("keep_base_name_on_split", m_bKeepBaseNameOnSplit),
        RegisterPropertyVariable("filename_suffix_on_split", m_strSplitSuffixFormat),
        RegisterPropertyVariable("filename_suffix_on_collision", m_strCollisionSuffixFormat)};
    for (const tResult& oResult : aResults)
    {
        if (oResult.IsFailed())
        {
            throw oResult;
        }
    }
    if (_runtime != nullptr)
    {
        // Without a resolver the pointer stays empty and the utility
        // library resolves.
        _runtime->GetObject(m_pMacroResolver);
    }
}

// The registry outlives this object and knows the reservation by its address, so it must not
// remain there.
cFileNameGenerator::~cFileNameGenerator()
{
    m_oRegistry.ReleaseReservation(*this);
}

// Changes strName on success and leaves it alone if the resolver fails.
tResult cFileNameGenerator::ResolveMacros(cFilename& strName) const
{
    try
    {
        if (m_pMacroResolver)
        {
            cString strResolved;
            VEXO_DAVA_RETURN_IF_FAILED(m_pMacroResolver->ResolveMacros(
                strName.GetPtr(), base::ant::vexo_string<cString>(&strResolved)));
            strName = strResolved;
            return ERR_NOERROR;
        }
        const vexo_util::cMacroResolver oResolver;
        strName = oResolver.Resolve(strName);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Puts the suffix between the base name and the extension: with a suffix formatted as "_2",
// "rec.vexodat" becomes "rec_2.vexodat". strName is assigned at the end, so a format error leaves
// it unchanged.
tResult cFileNameGenerator::AddSuffix(const cString& strFormat, cFilename& strName,
                                      tUInt64 nNumber) const
{
    try
    {
        cString strSuffix;
        VEXO_DAVA_RETURN_IF_FAILED(FormatSuffix(strFormat, nNumber, strSuffix));
        cFilename strResult = strName.GetPath();
        strResult.AppendPath(strName.GetNameWithoutExtension());
        strResult = strResult + strSuffix.GetPtr();
        strResult = strResult + "." + strName.GetExtension().GetPtr();
        strName = strResult;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Searches for a free name and, if asked, reserves it. The caller's name is replaced on success
// alone.
tResult cFileNameGenerator::MakeCollisionFree(cFilename& strName, tReservation eReservation,
                                              const IRecordingFileAccess* pIgnoredFile) const
{
    const cString strFormat = m_strCollisionSuffixFormat;
    // Held until the method returns, which joins the check and the reservation: otherwise two
    // generators could both find the same name free and both take it.
    cRecordingFileRegistry::cNameLock oNames = m_oRegistry.LockNames();
    const auto fnIsTaken = [&](const cFilename& strCandidate)
    {
        // The disk alone is not enough, as a name may be reserved before its file has been
        // created.
        return vexo_util::cFileSystem::Exists(strCandidate) ||
               oNames.IsInUse(strCandidate, this, pIgnoredFile);
    };
    cFilename strResult = strName;
    // A valid format gives a new candidate for each number: no bound needed.
    for (tUInt64 nTry = 1; fnIsTaken(strResult); ++nTry)
    {
        // Starts from the original name again, so suffixes do not pile up: after "rec_1" comes
        // "rec_2", not "rec_1_2".
        strResult = strName;
        VEXO_DAVA_RETURN_IF_FAILED(AddSuffix(strFormat, strResult, nTry));
    }
    if (eReservation == tReservation::Reserve)
    {
        oNames.Reserve(*this, strResult);
    }
    strName = strResult;
    return ERR_NOERROR;
}

cString cFileNameGenerator::GetCollisionSuffixFormat() const
{
    return m_strCollisionSuffixFormat;
}

cFilename cFileNameGenerator::CreateCollisionFreeFileName(const cFilename& strName) const
{
    return CreateCollisionFreeFileName(strName, nullptr);
}

// Finds a name without reserving it, so another generator may take it once this call returns.
// pMovingFile is handed to the registry check as the file to ignore. Failure is thrown, since the
// return value has no room for it.
cFilename
cFileNameGenerator::CreateCollisionFreeFileName(const cFilename& strName,
                                                const IRecordingFileAccess* pMovingFile) const
{
    cFilename strResult = strName;
    const tResult oResult = MakeCollisionFree(strResult, tReservation::None, pMovingFile);
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, __func__, "");
    }
    return strResult;
}

tResult cFileNameGenerator::GetNewFileName(const cFilename& strRequested, cFilename& strResult)
{
    try
    {
        // A requested name takes precedence over the filename property.
        cFilename strName = strRequested.IsEmpty() ? m_strFilename.GetReference() : strRequested;
        if (strName.IsEmpty())
        {
            return tResult(ERR_INVALID_ARG, "No filename set.", __LINE__, __FILE__, __func__);
        }
        // Checked up front, so a bad format is reported right away and not first when a collision
        // happens to occur.
        VEXO_DAVA_RETURN_IF_FAILED(CheckSuffixFormat(m_strCollisionSuffixFormat.GetReference()));
        VEXO_DAVA_RETURN_IF_FAILED(ResolveMacros(strName));
        // Comes after the macros, as a macro may itself expand to an absolute path.
        strName = MakeAbsolute(strName);
        VEXO_DAVA_RETURN_IF_FAILED(MakeCollisionFree(strName, tReservation::Reserve, nullptr));
        strResult = strName;
        // Holds the final name with any collision suffix, so later split names derive from the
        // file actually in use. It is set after the last step that can fail, and the counter
        // starts over with it.
        m_strLastNewFileName = strName;
        m_nSplitCounter = 0;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Chooses the name from three sources in this order: the requested name, the last new name with a
// split suffix, or the filename property resolved once more.
tResult cFileNameGenerator::GetSplitFileName(const cFilename& strRequested, cFilename& strResult)
{
    try
    {
        if (m_strLastNewFileName.IsEmpty())
        {
            return tResult(ERR_INVALID_STATE,
                           "split filename requested, altough no filename was requested "
                           "initially.",
                           __LINE__, __FILE__, __func__);
        }
        VEXO_DAVA_RETURN_IF_FAILED(CheckSuffixFormat(m_strCollisionSuffixFormat.GetReference()));
        cFilename strName;
        // Works on a copy so that a failure below does not use up a number.
        tUInt64 nSplitCounter = m_nSplitCounter;
        if (!strRequested.IsEmpty())
        {
            strName = strRequested;
            VEXO_DAVA_RETURN_IF_FAILED(ResolveMacros(strName));
        }
        else if (m_bKeepBaseNameOnSplit.GetReference())
        {
            // Each split starts from the stored base name. With "rec.vexodat" and suffixes
            // formatted as "_1" and "_2", two splits give "rec_1.vexodat" and "rec_2.vexodat".
            strName = m_strLastNewFileName;
            ++nSplitCounter;
            VEXO_DAVA_RETURN_IF_FAILED(
                AddSuffix(m_strSplitSuffixFormat.GetReference(), strName, nSplitCounter));
        }
        else
        {
            // Macros are resolved afresh, so one whose value has changed yields a new name. If the
            // name comes out the same, the collision suffix tells the files apart.
            strName = m_strFilename.GetReference();
            VEXO_DAVA_RETURN_IF_FAILED(ResolveMacros(strName));
            strName = MakeAbsolute(strName);
        }
        VEXO_DAVA_RETURN_IF_FAILED(MakeCollisionFree(strName, tReservation::Reserve, nullptr));
        // Only a complete success moves the counter on.
        strResult = strName;
        m_nSplitCounter = nSplitCounter;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult cFileNameGenerator::GetTemporaryFileName(cFilename& strResult) const
{
    try
    {
        cFilename strName = m_strFilename.GetReference();
        if (strName.IsEmpty())
        {
            return tResult(ERR_INVALID_ARG, strNoTemporaryName, __LINE__, __FILE__, __func__);
        }
        VEXO_DAVA_RETURN_IF_FAILED(CheckSuffixFormat(m_strCollisionSuffixFormat.GetReference()));
        VEXO_DAVA_RETURN_IF_FAILED(ResolveMacros(strName));
        // The instance index keeps generators with the same filename property apart: index 2 turns
        // "rec.vexodat" into "rec.vexodat.tmp2". In a collision ".tmp2" counts as the extension,
        // so a suffix "_1" gives "rec.vexodat_1.tmp2".
        strName =
            strName +
            cString::Format(".tmp%llu", static_cast<unsigned long long>(m_nInstanceIndex)).GetPtr();
        // The temporary name is checked but not reserved.
        VEXO_DAVA_RETURN_IF_FAILED(MakeCollisionFree(strName, tReservation::None, nullptr));
        strResult = strName;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

} // namespace recorder
} // namespace vexo
