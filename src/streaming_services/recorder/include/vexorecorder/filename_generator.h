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
// A name is taken when something of that name exists, when it is the
// target name of a file in the recording file registry, or when another
// generator handed it out: GetNewFileName and GetSplitFileName reserve the
// name they return in the registry (one name per generator, replaced by
// the next one, ended when the file of that name registers or the
// generator goes). Temporary names carry the generator's index and are not
// reserved.
//
// Holds no lock of its own: the recording mode calls it from its queue
// thread; only CreateCollisionFreeFileName may run on another thread
// meanwhile. The check and the reservation run under the registry's lock.
#ifndef VEXORECORDER_FILENAME_GENERATOR_H
#define VEXORECORDER_FILENAME_GENERATOR_H

#include <vexorecorder/recording_file_access.h>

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

class cRecordingFileRegistry;

class cFileNameGenerator : public base::ant::configuration<base::ant::IConfiguration>
{
public:
    /// Registers the properties and looks up the runtime's macro resolver.
    cFileNameGenerator();
    /// Ends the generator's reservation.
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
    /// tResult when the collision suffix format is invalid. Reserves
    /// nothing.
    vexo_util::cFilename CreateCollisionFreeFileName(const vexo_util::cFilename& strName) const;
    /// The same for the move of a registered recording file to its target
    /// name: the target name of @p pMovingFile itself does not count as
    /// taken, so that a file moved while it is still registered keeps its
    /// name unless something else took it. Call it without holding the
    /// file's own mutex.
    vexo_util::cFilename CreateCollisionFreeFileName(const vexo_util::cFilename& strName,
                                                     const IRecordingFileAccess* pMovingFile) const;

    /// The "filename_suffix_on_collision" property.
    vexo_util::cString GetCollisionSuffixFormat() const;

    /// Inserts @p strFormat formatted with @p nNumber between the name and
    /// its extension; the "." is kept also for an empty extension.
    tResult AddSuffix(const vexo_util::cString& strFormat, vexo_util::cFilename& strName,
                      tUInt64 nNumber) const;
    /// Through the runtime's macro resolver, else the utility library's.
    tResult ResolveMacros(vexo_util::cFilename& strName) const;

private:
    enum class tReservation
    {
        None,
        Reserve
    };

    /// Replaces @p strName by its collision-free name; with
    /// tReservation::Reserve the result becomes this generator's
    /// reservation in the same locked step.
    tResult MakeCollisionFree(vexo_util::cFilename& strName, tReservation eReservation,
                              const IRecordingFileAccess* pIgnoredFile) const;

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
    /// Taken at construction, so that the registry outlives the generator.
    cRecordingFileRegistry& m_oRegistry;

    static std::atomic<tUInt64> m_sInstanceCounter;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_FILENAME_GENERATOR_H
