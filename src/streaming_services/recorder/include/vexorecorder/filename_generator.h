// The names of the recording files: the file of a new recording, the next
// file of a split, the temporary file of the file-based modes and the
// collision-free variant of each. A configuration with the properties
// "filename", "keep_base_name_on_split", "filename_suffix_on_split" and
// "filename_suffix_on_collision", read at each call.
//
//     cFileNameGenerator oGenerator;
//     set_property<cFilename>(oGenerator, "filename", "/data/rec_$(DATE).vexodat");
//     cFilename strName;
//     oGenerator.GetNewFileName("", strName);   // "/data/rec_20240131.vexodat"
//     oGenerator.GetSplitFileName("", strName); // "/data/rec_20240131_split_001.vexodat"
//
// Holds no lock: the recording mode calls it from its queue thread; only
// CreateCollisionFreeFileName may run on another thread meanwhile.
#ifndef VEXORECORDER_FILENAME_GENERATOR_H
#define VEXORECORDER_FILENAME_GENERATOR_H

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/macro_resolver_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>

namespace vexo
{
namespace recorder
{

class cFileNameGenerator : public base::ant::configuration<base::ant::IConfiguration>
{
public:
    /// Registers the properties and looks up the runtime's macro resolver.
    cFileNameGenerator();
    ~cFileNameGenerator() override;

    cFileNameGenerator(const cFileNameGenerator&) = delete;
    cFileNameGenerator& operator=(const cFileNameGenerator&) = delete;

    /// @p strRequested, else the "filename" property; macros resolved, made
    /// absolute and collision-free; the base of the following splits.
    tResult GetNewFileName(const vexo_util::cFilename& strRequested,
                           vexo_util::cFilename& strResult);
    /// @p strRequested (resolved, left relative), else the last new name
    /// with the next split suffix, else the property resolved again.
    tResult GetSplitFileName(const vexo_util::cFilename& strRequested,
                             vexo_util::cFilename& strResult);
    /// The resolved "filename" property followed by ".tmp" and the
    /// generator's index within the process, collision-free.
    tResult GetTemporaryFileName(vexo_util::cFilename& strResult) const;

    /// @p strName when nothing of that name is taken, else the first free
    /// variant with the collision suffix 1, 2, ... Throws the failed
    /// tResult when the collision suffix format is invalid.
    vexo_util::cFilename CreateCollisionFreeFileName(const vexo_util::cFilename& strName) const;

    /// Inserts @p strFormat formatted with @p nNumber between the name and
    /// its extension; the "." is kept also for an empty extension.
    tResult AddSuffix(const vexo_util::cString& strFormat, vexo_util::cFilename& strName,
                      tUInt64 nNumber) const;
    /// Through the runtime's macro resolver, else the utility library's.
    tResult ResolveMacros(vexo_util::cFilename& strName) const;

private:
    /// Whether a candidate name is in use. Only the file system is asked.
    tBool IsTaken(const vexo_util::cFilename& strName) const;
    tResult MakeCollisionFree(vexo_util::cFilename& strName) const;

    base::giant::property_variable<vexo_util::cFilename> m_strFilename;
    base::giant::property_variable<tBool> m_bKeepBaseNameOnSplit = true;
    base::giant::property_variable<vexo_util::cString> m_strSplitSuffixFormat =
        vexo_util::cString("_split_%03d");
    base::giant::property_variable<vexo_util::cString> m_strCollisionSuffixFormat =
        vexo_util::cString("_%03d");
    dava::ant::object_ptr<services::ant::IMacroResolver> m_pMacroResolver;
    vexo_util::cFilename m_strLastNewFileName;
    tUInt64 m_nSplitCounter = 0;
    tUInt64 m_nInstanceIndex;

    static std::atomic<tUInt64> m_sInstanceCounter;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_FILENAME_GENERATOR_H
