/*
 * Plays recorded DAT files into output pins, one pin per stream name, even when several files hold
 * that stream. Open builds files and pins aside and then swaps them in; Play starts a thread on
 * which PlayLoop takes the earliest pending item among the files, writes it and triggers the pin.
 * Two locks divide the work: m_oControlLock orders the control calls, m_oStateLock guards the
 * stop, running and ended flags. PlayLoop never takes the control lock, so a control call may join
 * the thread while holding it. Files and pins change only after that join.
 */
#include <vexodatplayback/dat_playback_service.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/item_factories.h>
#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vexo
{
namespace examples
{

using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using vexo_file_compatibility::cPropertyStreamTypeReadWrapper;
using vexo_file_compatibility::cReadSampleWrapper;

namespace
{

// Makes the reader fill samples that already wrap a streaming sample, so PlayLoop can pass them to
// a pin without converting them. sample_of compares against exactly this class; change both
// together.
class cSampleFactory : public vexo_file::SampleFactory
{
public:
    std::shared_ptr<vexo_file::Sample> build() const override
    {
        return std::make_shared<cReadSampleWrapper>();
    }
};

// Does the same for stream types: vexo_type_of and PlayLoop recognise a type item by this wrapper
// class.
class cStreamTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<cPropertyStreamTypeReadWrapper>();
    }
};

/// The streaming stream type of a type the reader built; empty for none.
object_ptr<const streaming::ant::IStreamType> vexo_type_of(const vexo_file::StreamItem* pItem)
{
    // The cast of a null pointer is null, so a stream without an initial type ends in the empty
    // result too.
    const auto* pType = dynamic_cast<const cPropertyStreamTypeReadWrapper*>(pItem);
    return pType != nullptr
               ? object_ptr<const streaming::ant::IStreamType>(pType->GetVEXOStreamType())
               : object_ptr<const streaming::ant::IStreamType>();
}

/// @p pItem as the sample our factory builds; null for any other item.
/// The exact type is compared first: the cast's search is dearer.
const cReadSampleWrapper* sample_of(const vexo_file::StreamItem* pItem)
{
    // The null test must come first, because typeid of a dereferenced null pointer throws
    // std::bad_typeid.
    if (pItem != nullptr && typeid(*pItem) == typeid(cReadSampleWrapper))
    {
        return static_cast<const cReadSampleWrapper*>(static_cast<const vexo_file::Sample*>(pItem));
    }
    // Reached by null, by stream type items and by classes derived from the wrapper; only the last
    // give a non-null result.
    return dynamic_cast<const cReadSampleWrapper*>(pItem);
}

/// The names of @p strList, separated by ";", empty ones left out.
std::vector<std::string> split_names(const std::string& strList)
{
    std::vector<std::string> vecNames;
    std::size_t nFrom = 0;
    // For "a;;b" the ends found are 1, 2 and 4: "a" is taken, the empty piece at 2 is dropped, "b"
    // is taken, and nFrom becomes 5, past the size of 4. An empty list runs once and yields
    // nothing.
    while (nFrom <= strList.size())
    {
        const std::size_t nEnd = std::min(strList.find(';', nFrom), strList.size());
        if (nEnd > nFrom)
        {
            vecNames.push_back(strList.substr(nFrom, nEnd - nFrom));
        }
        nFrom = nEnd + 1;
    }
    return vecNames;
}

/// The files the "referencedfiles" extension names, made absolute against
/// the directory of @p strFile.
std::vector<std::string> referenced_files(const vexo_file::Reader& oReader,
                                          const std::string& strFile)
{
    std::vector<std::string> vecFiles;
    const vexo_util::cFilename strDirectory = vexo_util::cFilename(strFile.c_str()).GetPath();
    for (const vexo_file::Extension& oExtension : oReader.getExtensions())
    {
        if (oExtension.name != "referencedfiles" || oExtension.data == nullptr)
        {
            continue;
        }
        const char* pText = static_cast<const char*>(oExtension.data);
        // The block is copied by its recorded length, not as a C string, because zero bytes inside
        // it separate the names.
        const std::string strAll(pText, pText + oExtension.data_size);
        std::size_t nFrom = 0;
        while (nFrom < strAll.size())
        {
            // The last name needs no closing zero byte: for "b.dat", a zero byte and "c.dat" (11
            // bytes) the ends are 5 and then 11, the size standing in for the separator that was
            // not found.
            const std::size_t nEnd = std::min(strAll.find('\0', nFrom), strAll.size());
            if (nEnd > nFrom)
            {
                vexo_util::cFilename strName(strAll.substr(nFrom, nEnd - nFrom).c_str());
                if (strName.IsRelative())
                {
                    strName = strName.CreateAbsolutePath(strDirectory);
                }
                vecFiles.push_back(strName.GetPtr());
            }
            nFrom = nEnd + 1;
        }
    }
    return vecFiles;
}

/// One text for every spelling of the path @p strFile ("a/../b" and "b",
/// links resolved where the file exists).
std::string same_file_key(const std::string& strFile)
{
    // The overload with an error code reports file system errors without throwing them. Open calls
    // this function outside its try block, so a path that cannot be resolved falls back to a
    // purely textual clean-up.
    std::error_code oError;
    const std::filesystem::path oCanonical = std::filesystem::weakly_canonical(strFile, oError);
    return oError ? std::filesystem::path(strFile).lexically_normal().string()
                  : oCanonical.string();
}

// Callers pass their own line and function name, so the result points at the place that failed and
// not at this helper.
tResult failure(tResult oCode, const std::string& strText, tInt32 nLine, const tChar* strFunction)
{
    return tResult(oCode, strText.c_str(), nLine, __FILE__, strFunction);
}

} // namespace

// One output pin with the writer that feeds it. Each is held by unique_ptr, so its address stays
// the same while the owning vector grows; tFile keeps plain pointers to it.
struct cDatPlaybackService::tPin
{
    std::string strName;
    object_ptr<streaming::flash::cOutPin> pPin;
    std::unique_ptr<streaming::flash::cSampleWriter> pWriter;

    tPin(const std::string& strPinName, const object_ptr<const streaming::ant::IStreamType>& pType)
        : strName(strPinName), pPin(make_object_ptr<streaming::flash::cOutPin>(strPinName.c_str())),
          pWriter(std::make_unique<streaming::flash::cSampleWriter>())
    {
        pWriter->SetName(strPinName.c_str());
        // Pins requested for a name no file holds come without a type, and their writer is left
        // without one.
        if (pType)
        {
            pWriter->SetType(pType);
        }
        pWriter->SetStreamerPin(object_ptr<streaming::flash::IStreamerPin>(pPin));
    }
    ~tPin()
    {
        // The pin may live on in a graph: it forgets the writer first.
        pWriter.reset();
    }
};

// An open file with one item read ahead, which is what PlayLoop compares between files. oNext
// counts only while bHasNext is true. The pointers in vecPins are borrowed from the service's pin
// list, so files and pins have to be replaced together.
struct cDatPlaybackService::tFile
{
    std::string strName;
    std::unique_ptr<vexo_file::Reader> pReader;
    /// Stream id to pin; null for ids without one.
    std::vector<tPin*> vecPins;
    vexo_file::FileItem oNext;
    bool bHasNext = false;

    /// The next readable item into oNext; a chunk that cannot be read is
    /// skipped with a warning, a failure that ends the file's reading is
    /// logged as an error naming the item.
    void Advance()
    {
        // Cleared first, so every way out except a successful read leaves the file with nothing
        // pending.
        bHasNext = false;
        // A damaged header may count 2^64 - 1 items.
        const uint64_t nCount = pReader->getItemCount();
        // One try more than there are items leaves room to meet the end of the file: 8 items give
        // 9 tries. For the largest count the addition would wrap to 0 and nothing would be read,
        // so that count is used as it is.
        for (uint64_t nTries = nCount < UINT64_MAX ? nCount + 1 : nCount; nTries > 0; --nTries)
        {
            // Noted before the read, because after a fatal failure the reader no longer gives a
            // valid index and the log entry needs one.
            const int64_t nItem = pReader->getNextItemIndex();
            try
            {
                oNext = pReader->getNextItem();
                bHasNext = true;
                return;
            }
            catch (const ifhd::exceptions::EndOfFile&)
            {
                // The ordinary end of the file: nothing is logged, and bHasNext stays false.
                return;
            }
            catch (const std::exception& oError)
            {
                // A negative index after the failure means the reader cannot go on. With any other
                // index just this chunk was lost, and the loop tries the next.
                if (pReader->getNextItemIndex() < 0)
                {
                    vexo_util::log::add_entry(
                        vexo_util::log::Error,
                        vexo_util::cString::Format(
                            "dat_playback: reading '%s' ended at item %lld: %s", strName.c_str(),
                            static_cast<long long>(nItem), oError.what())
                            .GetPtr(),
                        VEXO_UTIL_LOG_SOURCE);
                    return;
                }
                vexo_util::log::add_entry(
                    vexo_util::log::Warning,
                    vexo_util::cString::Format("dat_playback: skipped a chunk of '%s': %s",
                                               strName.c_str(), oError.what())
                        .GetPtr(),
                    VEXO_UTIL_LOG_SOURCE);
            }
        }
    }

    /// Positions the reader at @p nIndex and hands every stream's sample
    /// deserializer the type in force there.
    void SeekTo(uint64_t nIndex)
    {
        bHasNext = false;
        if (nIndex >= pReader->getItemCount())
        {
            return;
        }
        pReader->seekTo(nIndex);
        for (const vexo_file::Stream& oStream : pReader->getStreams())
        {
            // The call is made for its effect on the deserializer and its result is dropped. It
            // has to come before Advance, which reads the first sample at the new position.
            pReader->getStreamTypeBefore(nIndex, oStream.stream_id, true);
        }
        Advance();
    }
};

cDatPlaybackService::cDatPlaybackService()
{
    m_bPaced.SetDescription("If enabled, samples are played at the pace they were recorded at; "
                            "otherwise as fast as they can be read.");
    // PlayLocked reads the property once per start, so a change during playback takes effect with
    // the next Play.
    RegisterPropertyVariable("paced", m_bPaced);
    SetDescription("An example playback service that plays DAT files into the streaming graph "
                   "through one output pin per recorded stream.");
}

cDatPlaybackService::~cDatPlaybackService()
{
    // The playback thread works on this object through a captured pointer, so it must be joined
    // before the members go.
    Close();
}

tResult cDatPlaybackService::ServiceShutdown()
{
    // Playback stops before the base class shuts down, so no sample is written during that step.
    // Close may run again later from the destructor; it then finds nothing to do.
    Close();
    return cVEXOService::ServiceShutdown();
}

tResult
cDatPlaybackService::GetOutputPins(dava::ant::iobject_enum<streaming::ant::IOutPin>& lstPins)
{
    std::lock_guard<std::mutex> oLock(m_oControlLock);
    // Pins made by RequestOutputPin for missing streams are not listed; they sit in
    // m_vecEmptyPins.
    for (const auto& pPin : m_vecPins)
    {
        lstPins.PushObject(object_ptr<streaming::ant::IOutPin>(pPin->pPin));
    }
    return ERR_NOERROR;
}

// Takes no lock itself: the caller must hold m_oControlLock for the search and for as long as it
// uses the plain pointer.
cDatPlaybackService::tPin* cDatPlaybackService::FindPin(const std::string& strName) const
{
    for (const auto& pPin : m_vecPins)
    {
        if (pPin->strName == strName)
        {
            return pPin.get();
        }
    }
    return nullptr;
}

tResult cDatPlaybackService::RequestOutputPin(const tChar* strName, tBool bIgnoreMissingStreams,
                                              dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin)
{
    std::lock_guard<std::mutex> oLock(m_oControlLock);
    // A null name is looked up as the empty name.
    const std::string strPinName = strName != nullptr ? strName : "";
    if (tPin* pFound = FindPin(strPinName))
    {
        return pPin.Reset(object_ptr<streaming::ant::IOutPin>(pFound->pPin));
    }
    // Asking again for the same missing name returns the pin made the first time, not a second
    // one.
    for (const auto& pEmpty : m_vecEmptyPins)
    {
        if (pEmpty->strName == strPinName)
        {
            return pPin.Reset(object_ptr<streaming::ant::IOutPin>(pEmpty->pPin));
        }
    }
    if (!bIgnoreMissingStreams)
    {
        return failure(ERR_NOT_FOUND,
                       "dat_playback: no stream '" + strPinName + "' in the open files", __LINE__,
                       "RequestOutputPin");
    }
    m_vecEmptyPins.push_back(
        std::make_unique<tPin>(strPinName, object_ptr<const streaming::ant::IStreamType>()));
    return pPin.Reset(object_ptr<streaming::ant::IOutPin>(m_vecEmptyPins.back()->pPin));
}

// Everything is built in local lists and swapped in at the end, so a file that fails leaves the
// files opened before, and even a running playback, untouched. A null or empty list succeeds and
// leaves the service with no files.
tResult cDatPlaybackService::Open(const tChar* strFileNames, tBool bLoadReferencedFiles)
{
    std::vector<std::unique_ptr<tFile>> vecFiles;
    std::vector<std::unique_ptr<tPin>> vecPins;
    std::vector<std::string> vecQueue = split_names(strFileNames != nullptr ? strFileNames : "");
    std::set<std::string> setSeen;
    // Indexed on purpose: the queue grows inside the loop, which would invalidate iterators. The
    // name is copied out of it for the same reason.
    for (std::size_t nFile = 0; nFile < vecQueue.size(); ++nFile)
    {
        const std::string strFile = vecQueue[nFile];
        // Parts of a split recording name each other: one file, however spelt, opens once.
        if (!setSeen.insert(same_file_key(strFile)).second)
        {
            continue;
        }
        auto pFile = std::make_unique<tFile>();
        pFile->strName = strFile;
        try
        {
            using namespace vexo_file_compatibility;
            pFile->pReader = std::make_unique<vexo_file::Reader>(
                strFile,
                get_factories<vexo_file::StreamTypeDeserializers,
                              vexo_file::StreamTypeDeserializer>(),
                get_factories<vexo_file::SampleDeserializerFactories,
                              vexo_file::SampleDeserializerFactory>(),
                std::make_shared<cSampleFactory>(), std::make_shared<cStreamTypeFactory>(), false);
            if (bLoadReferencedFiles)
            {
                for (const std::string& strReferenced : referenced_files(*pFile->pReader, strFile))
                {
                    // Appended at the end, so files the caller named open first, and references
                    // found in referenced files are followed as well.
                    vecQueue.push_back(strReferenced);
                }
            }
            for (const vexo_file::Stream& oStream : pFile->pReader->getStreams())
            {
                tPin* pPin = nullptr;
                for (const auto& pKnown : vecPins)
                {
                    if (pKnown->strName == oStream.name)
                    {
                        pPin = pKnown.get();
                    }
                }
                // The first file holding a stream name creates the pin and sets its initial type;
                // later files with that name share the pin.
                if (pPin == nullptr)
                {
                    vecPins.push_back(std::make_unique<tPin>(
                        oStream.name, vexo_type_of(oStream.initial_type.get())));
                    pPin = vecPins.back().get();
                }
                // Stream ids index the vector directly, and gaps are filled with null: a lone
                // stream with id 5 gives six entries, five of them null.
                if (pFile->vecPins.size() <= oStream.stream_id)
                {
                    pFile->vecPins.resize(oStream.stream_id + 1u, nullptr);
                }
                pFile->vecPins[oStream.stream_id] = pPin;
            }
            // Reads the first item ahead, so Play works straight after Open without a Seek.
            pFile->Advance();
        }
        catch (const std::exception& oError)
        {
            return failure(ERR_OPEN_FAILED,
                           "dat_playback: unable to open '" + strFile + "': " + oError.what(),
                           __LINE__, "Open");
        }
        vecFiles.push_back(std::move(pFile));
    }

    std::lock_guard<std::mutex> oLock(m_oControlLock);
    // The old thread still uses the old files and pins, so it has to be joined before they are
    // replaced. Until here no lock was held, and slow file access did not block other control
    // calls.
    PauseLocked();
    m_vecFiles = std::move(vecFiles);
    m_vecPins = std::move(vecPins);
    // Pins requested for missing names do not carry over: after a new Open they must be requested
    // again.
    m_vecEmptyPins.clear();
    return ERR_NOERROR;
}

tResult cDatPlaybackService::Close()
{
    std::lock_guard<std::mutex> oLock(m_oControlLock);
    PauseLocked();
    m_vecFiles.clear();
    m_vecPins.clear();
    m_vecEmptyPins.clear();
    return ERR_NOERROR;
}

tResult cDatPlaybackService::GetCurrentFileNames(base::ant::IString&& strFileNames)
{
    std::string strJoined;
    {
        // The lock covers only the joining; the caller's string object is set after it is
        // released. The result has the form Open accepts, with referenced files included.
        std::lock_guard<std::mutex> oLock(m_oControlLock);
        for (const auto& pFile : m_vecFiles)
        {
            strJoined += (strJoined.empty() ? "" : ";") + pFile->strName;
        }
    }
    return strFileNames.Set(strJoined.c_str());
}

tResult cDatPlaybackService::Play()
{
    std::lock_guard<std::mutex> oLock(m_oControlLock);
    return PlayLocked();
}

// Needs m_oControlLock held, as Seek calls it while already holding that lock.
tResult cDatPlaybackService::PlayLocked()
{
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        // The flag stays set when PlayLoop runs out of items, until PauseLocked clears it. A Play
        // after the end therefore succeeds without starting a thread; a Seek comes first to play
        // again.
        if (m_bRunning)
        {
            return ERR_NOERROR;
        }
    }
    // A thread that ended by itself is joined before the next one starts.
    PauseLocked();
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        // PauseLocked has just set the stop flag, and PlayLoop would return at once if it were
        // still set. The flags must be ready before the thread exists.
        m_bStop = false;
        m_bEnded = false;
        m_bRunning = true;
    }
    const tChar* strOID = GetOID();
    const std::string strName =
        std::string(strOID != nullptr && *strOID != '\0' ? strOID : "dat_playback") +
        ".playback_thread";
    // Read here: the property changes on other threads.
    const tBool bPaced = m_bPaced;
    system::kernel_thread oThread(strName.c_str(), [this, bPaced]() { PlayLoop(bPaced); });
    if (!oThread.Joinable())
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        // Without this reset a later Play would take the playback for running and never try again.
        m_bRunning = false;
        return tResult(ERR_UNEXPECTED, "dat_playback: unable to create the playback thread",
                       __LINE__, __FILE__, "Play");
    }
    m_oThread = std::move(oThread);
    return ERR_NOERROR;
}

tResult cDatPlaybackService::Pause()
{
    std::lock_guard<std::mutex> oLock(m_oControlLock);
    return PauseLocked();
}

// Needs m_oControlLock held. Returns only when the thread is gone, so a write in progress is
// finished first; with no thread it just sets the flags.
tResult cDatPlaybackService::PauseLocked()
{
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        // Set under the lock so the paced wait in PlayLoop cannot miss it between testing its
        // condition and going to sleep. The lock is released before the join, because PlayLoop
        // takes it too.
        m_bStop = true;
    }
    m_oStateChanged.notify_all();
    if (m_oThread.Joinable())
    {
        m_oThread.Join(-1);
    }
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        m_bRunning = false;
    }
    // The first notification ends the paced wait; this one releases WaitForEnd, whose condition
    // holds only now that m_bRunning is false.
    m_oStateChanged.notify_all();
    return ERR_NOERROR;
}

// The position is in nanoseconds from the earliest first item of all files, not from each file's
// own start. Playback that was running goes on from there; playback that was paused or had ended
// stays stopped.
tResult cDatPlaybackService::Seek(tInt64 nPosition)
{
    std::lock_guard<std::mutex> oLock(m_oControlLock);
    bool bWasPlaying = false;
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        bWasPlaying = m_bRunning && !m_bEnded;
    }
    PauseLocked();
    try
    {
        std::chrono::nanoseconds tmStart = std::chrono::nanoseconds::max();
        for (const auto& pFile : m_vecFiles)
        {
            // Files without items have no first time and must not move the common start.
            if (pFile->pReader->getItemCount() > 0)
            {
                tmStart = std::min(tmStart, pFile->pReader->getFirstTime());
            }
        }
        for (const auto& pFile : m_vecFiles)
        {
            if (nPosition <= 0)
            {
                pFile->SeekTo(0);
                continue;
            }
            // With files starting at 50 and 100, position 150 means time 200 in both, which keeps
            // them aligned.
            const int64_t nIndex = pFile->pReader->getItemIndexForTimeStamp(
                tmStart + std::chrono::nanoseconds(nPosition));
            if (nIndex < 0)
            {
                // No item for this time: the file stays silent while the others play on.
                pFile->bHasNext = false;
                continue;
            }
            pFile->SeekTo(static_cast<uint64_t>(nIndex));
        }
    }
    catch (const std::exception& oError)
    {
        return failure(ERR_FAILED, std::string("dat_playback: unable to seek: ") + oError.what(),
                       __LINE__, "Seek");
    }
    return bWasPlaying ? PlayLocked() : tResult(ERR_NOERROR);
}

tBool cDatPlaybackService::IsAtEnd() const
{
    std::lock_guard<std::mutex> oState(m_oStateLock);
    return m_bEnded;
}

tVoid cDatPlaybackService::WaitForEnd() const
{
    std::unique_lock<std::mutex> oState(m_oStateLock);
    // Also returns when playback is paused or was never started, so callers ask IsAtEnd to tell
    // the cases apart.
    m_oStateChanged.wait(oState, [this]() { return m_bEnded || !m_bRunning; });
}

// Runs on the playback thread without m_oControlLock; it may use files and pins freely because
// each call that changes them joins this thread first.
tVoid cDatPlaybackService::PlayLoop(tBool bPaced)
{
    const auto tmWallStart = std::chrono::steady_clock::now();
    bool bStarted = false;
    std::chrono::nanoseconds tmFileStart{0};
    for (;;)
    {
        tFile* pEarliest = nullptr;
        for (const auto& pFile : m_vecFiles)
        {
            if (pFile->bHasNext &&
                (pEarliest == nullptr || pFile->oNext.time_stamp < pEarliest->oNext.time_stamp))
            {
                pEarliest = pFile.get();
            }
        }
        if (pEarliest == nullptr)
        {
            break;
        }
        if (bPaced && bStarted)
        {
            std::unique_lock<std::mutex> oState(m_oStateLock);
            // The deadline is absolute, so time spent writing does not add up: with a first item
            // at 2 s, one at 5 s is due 3 s after the start. A deadline already past does not
            // wait. Since the first item of each Play sets the zero point, a resumed playback
            // writes its pending item at once.
            m_oStateChanged.wait_until(oState,
                                       tmWallStart + (pEarliest->oNext.time_stamp - tmFileStart),
                                       [this]() { return m_bStop.load(); });
        }
        // A stop leaves the item pending for the next Play.
        if (m_bStop.load(std::memory_order_acquire))
        {
            return;
        }
        // Moved out before Advance overwrites oNext, and only after the stop check, so that a
        // stopped item is not lost.
        const vexo_file::FileItem oItem = std::move(pEarliest->oNext);
        if (!bStarted)
        {
            bStarted = true;
            tmFileStart = oItem.time_stamp;
        }
        pEarliest->Advance();

        if (oItem.stream_id >= pEarliest->vecPins.size() ||
            pEarliest->vecPins[oItem.stream_id] == nullptr)
        {
            // Items of a stream id without a pin are read and dropped.
            continue;
        }
        tPin& oPin = *pEarliest->vecPins[oItem.stream_id];
        if (const cReadSampleWrapper* pSample = sample_of(oItem.item.get()))
        {
            // The wrapper's own pointer, seen as const: the queue's reference is the only new one.
            oPin.pWriter->Write(pSample->GetVEXOSampleRef());
            oPin.pWriter->Flush();
            // The trigger the writer's ManualTrigger gives, without its look-up of the pin.
            const tResult oTriggered =
                oPin.pPin->Run(base::flash::tNanoSeconds(oItem.time_stamp.count()),
                               base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
            // A failed trigger is noted as an error on the writer, and playback goes on with the
            // next item.
            if (oTriggered.IsFailed())
            {
                oPin.pWriter->SetStreamError(oTriggered);
            }
        }
        else if (dynamic_cast<const cPropertyStreamTypeReadWrapper*>(oItem.item.get()) != nullptr)
        {
            // A type recorded in mid-stream applies to the samples after it; it causes no trigger.
            oPin.pWriter->ChangeType(vexo_type_of(oItem.item.get()));
        }
    }
    {
        std::lock_guard<std::mutex> oState(m_oStateLock);
        // Reached only when no file has an item left; a stop returns earlier and leaves the flag
        // false.
        m_bEnded = true;
    }
    m_oStateChanged.notify_all();
}

} // namespace examples
} // namespace vexo
