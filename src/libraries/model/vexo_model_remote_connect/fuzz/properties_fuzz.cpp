// Reads arbitrary bytes as the property XML that a running session's
// "GetObjectProperties" answers: through the remote property walk alone,
// matching the reported paths against a small set of local names as the
// listing does, and through ListProperties (all and only the changed ones)
// of a filter whose set holds those names, with the bytes answered by the
// loopback stand-in of a running session on 127.0.0.1. Bad input must give
// an error, never a crash.
#include "../test/remote_property_loopback.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

using namespace vexo::model::remote;

namespace
{

/// The connected loopback session, made once; a run without it stops.
test::tPropertyLoopback* Loopback()
{
    static const std::unique_ptr<test::tPropertyLoopback> s_pLoopback =
        []() -> std::unique_ptr<test::tPropertyLoopback>
    {
        vexo_util::log::set_logger(nullptr);
        std::cout.setstate(std::ios::failbit);
        // a fuzzing run is bounded by the fuzzer; the stand-in stops after an hour at most
        auto pLoopback = std::make_unique<test::tPropertyLoopback>(
            test::Property("rate", "1") + test::Property("cfg", "2") + test::Property("cfg/rate", "3"),
            std::chrono::seconds(3600));
        if (!pLoopback->strFailure.empty() || pLoopback->strObject.empty() || !pLoopback->Connect())
        {
            // the listing would go untested
            std::cerr << "no loopback session: " << pLoopback->strFailure << '\n';
            std::abort();
        }
        return pLoopback;
    }();
    return s_pLoopback.get();
}

tVoid Walk(const std::string& strText)
{
    static const std::map<std::string, std::string> s_mapLocal = {{"rate", "1"}, {"cfg", "2"}, {"cfg/rate", "3"}};
    try
    {
        std::size_t nChanged = 0;
        cRemotePropertySubRepository::ParseProperties(
            strText,
            [&](const std::string& strPath, const std::string& strValue, const std::string&)
            {
                const auto it = s_mapLocal.find(strPath);
                nChanged += it != s_mapLocal.end() && it->second != strValue ? 1 : 0;
            });
        static_cast<void>(nChanged);
    }
    catch (const tResult&)
    {
        // too deeply nested: the answer is refused
    }
}

tVoid List(test::tPropertyLoopback& oLoopback, const std::string& strText)
{
    oLoopback.oFake.SetObjectProperties(oLoopback.strObject, strText);
    for (const bool bOnlyChanged : {false, true})
    {
        try
        {
            std::size_t nListed = 0;
            oLoopback.pSub->ListProperties(
                *oLoopback.pFilter, bOnlyChanged,
                [&](const std::string& strName, const std::string& strLocal, const std::string& strRemote,
                    const std::string& strType)
                { nListed += strName.size() + strLocal.size() + strRemote.size() + strType.size(); });
            static_cast<void>(nListed);
        }
        catch (const tResult&)
        {
            // refused answer, or the session is out of reach
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    const std::string strText(reinterpret_cast<const char*>(pData), szSize);
    Walk(strText);
    List(*Loopback(), strText);
    return 0;
}
