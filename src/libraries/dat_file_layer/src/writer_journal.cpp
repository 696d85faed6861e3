// The writer's journal: what finishing would write, kept beside the file.
#include <vexo_file/journal.h>
#include <vexo_file/writer.h>

#include <ifhd/v201_v301/records.h>

namespace vexo_file
{

// Needs a live container, which is used without a test. The stale mark is set first and cleared
// last, so after a failure the next updateStaleJournal() or flush() tries again.
void Writer::updateJournal()
{
    _journal_stale = true;
    Journal journal;
    journal.target_version = _target_version;
    journal.history_active = _history_active;
    ifhd::v201_v301::FileHeader* header = nullptr;
    _container->getHeaderRef(header);
    journal.version_id = header->version_id;
    journal.user_data = _user_data;
    journal.streams.reserve(_streams.size() - 1);
    Buffer info;
    for (size_t id = 1; id < _streams.size(); ++id)
    {
        const Stream& stream = _streams[id];
        info.clear();
        appendAdditionalInfo(stream, info);
        journal.streams.push_back({stream.name, std::vector<uint8_t>(info.begin(), info.end())});
    }
    std::vector<uint8_t> bytes = serializeJournal(journal);
    // Each rewrite is synced: one that changes nothing is left out.
    if (bytes != _journal_bytes)
    {
        writeJournal(_journal_path, bytes);
        // Remembered only after the write succeeded; otherwise a failed rewrite would later pass
        // for unchanged.
        _journal_bytes.swap(bytes);
    }
    _journal_stale = false;
    _journal_deferred = false;
}

void Writer::setUserData(const std::vector<uint8_t>& data)
{
    container();
    // Copied before anything changes, so a failed allocation leaves the old data. If the journal
    // cannot be written, the old data is swapped back.
    std::vector<uint8_t> previous = data;
    previous.swap(_user_data);
    try
    {
        updateJournal();
    }
    catch (...)
    {
        _user_data.swap(previous);
        throw;
    }
}

const std::vector<uint8_t>& Writer::getUserData() const
{
    return _user_data;
}

} // namespace vexo_file
