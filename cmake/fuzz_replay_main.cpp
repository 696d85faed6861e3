// Runs every file of the given folders (or the given files) once through the
// fuzz entry function, so inputs that once crashed keep being checked.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize);

static int RunFile(const std::filesystem::path& oPath)
{
    std::ifstream oStream(oPath, std::ios::binary);
    if (!oStream)
    {
        std::fprintf(stderr, "cannot read %s\n", oPath.c_str());
        return 1;
    }
    std::vector<char> oBytes((std::istreambuf_iterator<char>(oStream)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(oBytes.data()), oBytes.size());
    return 0;
}

int main(int argc, char** argv)
{
    int nFailures = 0;
    std::size_t nRuns = 0;
    // The empty input is always worth one run.
    LLVMFuzzerTestOneInput(nullptr, 0);
    for (int i = 1; i < argc; ++i)
    {
        std::filesystem::path oPath(argv[i]);
        if (std::filesystem::is_directory(oPath))
        {
            for (const auto& oEntry : std::filesystem::recursive_directory_iterator(oPath))
            {
                if (oEntry.is_regular_file())
                {
                    nFailures += RunFile(oEntry.path());
                    ++nRuns;
                }
            }
        }
        else if (std::filesystem::exists(oPath))
        {
            nFailures += RunFile(oPath);
            ++nRuns;
        }
    }
    std::printf("replayed %zu inputs\n", nRuns);
    return nFailures == 0 ? 0 : 1;
}
