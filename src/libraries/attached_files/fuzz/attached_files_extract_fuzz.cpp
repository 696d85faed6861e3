// Fuzzes the extraction with outside bytes as a DAT file, unpacked into a
// fresh directory of this process's scratch folder. Whatever the input,
// nothing may appear beside that directory: a run that leaves anything
// outside it ends the fuzzer.
#include <vexoattachedfiles/attached_files_extraction.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Gives every directory below @p oFolder its owner's rights back, so that
/// an archive's permissions cannot keep it from being removed.
void Unlock(const fs::path& oFolder)
{
    std::error_code oError;
    ::chmod(oFolder.c_str(), 0700);
    for (fs::directory_iterator it(oFolder, oError), end; !oError && it != end; it.increment(oError))
    {
        if (it->is_directory(oError) && !it->is_symlink(oError))
        {
            Unlock(it->path());
        }
    }
}

fs::path g_oScratch;

void RemoveScratchFolder()
{
    std::error_code oError;
    Unlock(g_oScratch);
    fs::remove_all(g_oScratch, oError);
}

/// The scratch folder of this process (the workers of a run are processes),
/// removed when it ends.
const fs::path& ScratchFolder()
{
    if (g_oScratch.empty())
    {
        g_oScratch = fs::temp_directory_path() / ("attached_files_extract_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(g_oScratch);
        std::atexit(RemoveScratchFolder);
    }
    return g_oScratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    const fs::path& oScratch = ScratchFolder();
    const fs::path oDat = oScratch / "input.dat";
    // Two levels below the scratch folder, so that escapes by one or two
    // ".." are seen too.
    const fs::path oOuter = oScratch / "outer";
    const fs::path oDestination = oOuter / "destination";
    fs::create_directories(oOuter);
    {
        std::ofstream oFile(oDat, std::ios::binary | std::ios::trunc);
        oFile.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(szSize));
    }
    std::map<vexo_util::cString, vexo_util::cString> mapTags;
    attached_files::ant::extract_attached_files_from({vexo_util::cFilename(oDat.c_str())}, oDestination.c_str(),
                                                     mapTags);
    std::set<std::string> setNames;
    std::error_code oError;
    for (const fs::path& oFolder : {oScratch, oOuter})
    {
        for (const auto& oEntry : fs::directory_iterator(oFolder, oError))
        {
            setNames.insert(oEntry.path().string());
        }
    }
    setNames.erase(oDat.string());
    setNames.erase(oOuter.string());
    setNames.erase(oDestination.string());
    if (!setNames.empty())
    {
        std::fprintf(stderr, "written outside the destination: %s\n", setNames.begin()->c_str());
        __builtin_trap();
    }
    if (fs::exists(fs::symlink_status(oDestination)) && !fs::is_directory(fs::symlink_status(oDestination)))
    {
        std::fprintf(stderr, "the destination was replaced\n");
        __builtin_trap();
    }
    Unlock(oDestination);
    fs::remove_all(oDestination, oError);
    return 0;
}
