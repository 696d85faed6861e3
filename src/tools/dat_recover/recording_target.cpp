#include "recording_target.h"

#include <vexorecorder/suffix_format.h>

#include <cctype>

namespace dat_recover
{

namespace
{

/// Collision suffixes tried when a temporary name carries one.
constexpr unsigned collision_suffixes_tried = 1000;

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// Cuts ".<prefix><digits>" off @p name; false when it does not end so.
bool cutNumbered(std::string& name, const std::string& prefix)
{
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0)
    {
        --digits;
    }
    const std::string head = "." + prefix;
    // At least one digit and one character before the dot are required, so ".tmp3" is left alone.
    // "drive.dat.tmp12" has its digits at 13 and is cut at 9 to "drive.dat".
    if (digits == name.size() || digits < head.size() + 1 ||
        name.compare(digits - head.size(), head.size(), head) != 0)
    {
        return false;
    }
    name.resize(digits - head.size());
    return true;
}

/// The name a temporary one of the recorder stands for: the suffix cut,
/// and the collision suffix that made the temporary name free.
std::string withoutTemporarySuffix(std::string name, const std::string& collision_format)
{
    if (!cutNumbered(name, "tmp_store_") && !cutNumbered(name, "tmp"))
    {
        return name;
    }
    for (unsigned number = 1; number <= collision_suffixes_tried; ++number)
    {
        vexo_util::cString suffix;
        if (vexo::recorder::FormatSuffix(collision_format.c_str(), number, suffix).IsFailed())
        {
            break;
        }
        const std::string text = suffix.GetPtr();
        // An empty suffix would match any name and end the search without a cut. At most one
        // suffix is removed, and never the whole name.
        if (!text.empty() && name.size() > text.size() && endsWith(name, text))
        {
            name.resize(name.size() - text.size());
            break;
        }
    }
    return name;
}

} // namespace

bool makeRecordingTarget(const std::string& source, vexo::recorder::tRecordingJournalData& recording,
                         std::string& why)
{
    const std::string& journal_name = recording.strTargetFileName;
    const size_t slash = journal_name.find_last_of('/');
    std::string name = slash == std::string::npos ? journal_name : journal_name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
    {
        why = "the journal's target '" + journal_name + "' names no file";
        return false;
    }
    if (recording.strCollisionSuffixFormat.find('/') != std::string::npos)
    {
        why = "the journal's collision suffix format '" + recording.strCollisionSuffixFormat +
              "' holds a folder";
        return false;
    }
    name = withoutTemporarySuffix(name, recording.strCollisionSuffixFormat);
    const size_t source_slash = source.find_last_of('/');
    // "/a/drive.dat" and "run.dat" give "/a/run.dat". journal_name refers to this same field, so
    // it no longer holds the journal's text afterwards.
    recording.strTargetFileName =
        source_slash == std::string::npos ? name : source.substr(0, source_slash + 1) + name;
    return true;
}

} // namespace dat_recover
