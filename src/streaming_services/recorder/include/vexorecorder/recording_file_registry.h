// The recording files being written in this process, so that files
// recorded at the same time name each other, and the names that the file
// name generators handed out for files that are not registered yet.
//
//     cRecordingFileRegistry::GetInstance().RegisterFile(oFile);   // at the start
//     ...                                                          // others register
//     cRecordingFileRegistry::GetInstance().UnregisterFile(oFile); // at destruction
//
// Locks: the registry's own mutex first, then a file's own (through
// AddReferencedFile and GetTargetFileName). A file must not hold its own
// mutex when it calls the registry or asks a generator for a name.
#ifndef VEXORECORDER_RECORDING_FILE_REGISTRY_H
#define VEXORECORDER_RECORDING_FILE_REGISTRY_H

#include <vexorecorder/recording_file_access.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/types.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace vexo
{
namespace recorder
{

class cFileNameGenerator;

class cRecordingFileRegistry
{
public:
    /// The registry of the process, made at the first call.
    static cRecordingFileRegistry& GetInstance();

    cRecordingFileRegistry(const cRecordingFileRegistry&) = delete;
    cRecordingFileRegistry& operator=(const cRecordingFileRegistry&) = delete;

    /// Every registered file gets @p oFile's target name as a referenced
    /// file, and @p oFile gets theirs, in pointer order; then @p oFile is
    /// registered. A generator's reservation of its target name ends: the
    /// file covers that name now. A file registered already is left as it is.
    void RegisterFile(IRecordingFileAccess& oFile);
    /// Nothing happens for a file that is not registered.
    void UnregisterFile(IRecordingFileAccess& oFile);

    /// The registry's lock while a generator chooses a name: the check of a
    /// candidate and the reservation of the chosen one happen without a gap.
    class cNameLock
    {
    public:
        /// Whether @p strName is the target name of a registered file other
        /// than @p pIgnoredFile, or reserved by another generator than
        /// @p pGenerator.
        tBool IsInUse(const vexo_util::cFilename& strName, const cFileNameGenerator* pGenerator,
                      const IRecordingFileAccess* pIgnoredFile) const;
        /// @p strName becomes the only name reserved by @p oGenerator.
        void Reserve(const cFileNameGenerator& oGenerator, const vexo_util::cFilename& strName);

    private:
        friend class cRecordingFileRegistry;
        explicit cNameLock(cRecordingFileRegistry& oRegistry);

        cRecordingFileRegistry& m_oRegistry;
        std::unique_lock<std::mutex> m_oLock;
    };

    cNameLock LockNames();
    /// Ends the reservation of @p oGenerator, if it has one.
    void ReleaseReservation(const cFileNameGenerator& oGenerator);

private:
    cRecordingFileRegistry() = default;
    ~cRecordingFileRegistry() = default;

    /// With the lock held.
    void DropReservation(const cFileNameGenerator* pGenerator);

    std::mutex m_oMutex;
    std::set<IRecordingFileAccess*> m_setFiles;
    /// Reserved name to its generator, and back.
    std::map<std::string, const cFileNameGenerator*> m_mapReservedNames;
    std::map<const cFileNameGenerator*, std::string> m_mapReservations;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_FILE_REGISTRY_H
