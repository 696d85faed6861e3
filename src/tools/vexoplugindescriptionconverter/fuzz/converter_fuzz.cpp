// Reads arbitrary bytes as a plug-in description and writes every page of
// every component in memory, framed and compact, with and without
// validation. Bad input must end in a standard exception, never a crash;
// a framed page must neither end its comment before the frame does nor
// open a nested one.
#include "component_pages.h"
#include "run_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

namespace
{

void write_pages(bool bCompact, bool bValidate)
{
    converter::bCompact = bCompact;
    converter::bValidate = bValidate;
    converter::for_each_component(
        *converter::plugin_description,
        [&](const auto& oComponent)
        {
            std::ostringstream oPage;
            std::string strTitle;
            try
            {
                converter::write_page(oPage, oComponent,
                                      [&](const std::string&, const std::string& strPageTitle)
                                      { strTitle = strPageTitle; });
            }
            catch (const std::exception&)
            {
                // A missing description or an anchor without name: the page
                // stays as written.
            }
            const std::string strPage = oPage.str();
            if (!bCompact && strPage.size() > 3)
            {
                const std::string strBody = strPage.substr(3, strPage.size() - 3);
                const std::size_t nEnd = strBody.find("*/");
                if ((nEnd != std::string::npos && nEnd + 3 != strBody.size()) ||
                    strBody.find("/*") != std::string::npos)
                {
                    std::abort();
                }
                if (strTitle.find("*/") != std::string::npos ||
                    strTitle.find("/*") != std::string::npos)
                {
                    std::abort();
                }
            }
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    const std::string strBytes(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    converter::reset_run_state();
    try
    {
        std::istringstream oInput(strBytes);
        converter::plugin_description = converter::parse_description(oInput);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    converter::plugindescription_filename = "/fuzz/input.plugindescription";
    for (const bool bCompact : {false, true})
    {
        for (const bool bValidate : {false, true})
        {
            write_pages(bCompact, bValidate);
        }
    }
    converter::reset_run_state();
    return 0;
}
