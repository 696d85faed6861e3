/*
 * Caps the size of configuration files by an environment variable that holds a positive decimal
 * number of bytes. CheckConfigFileSize compares a file with the cap from GetConfigFileSizeLimit,
 * which reads the variable anew on each call, so a change counts from the next check. An unset or
 * empty variable yields the default silently; an unreadable value yields it with a logged warning.
 * The set of values already warned about is the only state kept between calls, and a mutex guards
 * it.
 */
#include <vexo_util/core/config_file_size_limit.h>

#include <vexo_util/std/log.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>

namespace vexo_util
{

namespace
{

/// @p strText as a positive decimal number; false for anything else (signs,
/// blanks, units, zero, a value beyond 64 bits).
tBool ParseLimit(const std::string& strText, tUInt64& ui64Limit)
{
    if (strText.empty())
    {
        return false;
    }
    tUInt64 ui64Value = 0;
    for (const char c : strText)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        const tUInt64 ui64Digit = static_cast<tUInt64>(c - '0');
        // Tested before multiplying, as unsigned overflow would wrap unnoticed: after
        // 1844674407370955161 a digit 5 still fits in 64 bits, a 6 does not.
        if (ui64Value > (std::numeric_limits<tUInt64>::max() - ui64Digit) / 10u)
        {
            return false;
        }
        ui64Value = ui64Value * 10u + ui64Digit;
    }
    if (ui64Value == 0)
    {
        return false;
    }
    ui64Limit = ui64Value;
    return true;
}

/// One warning per refused value, however often the cap is asked for.
tVoid WarnOnce(const std::string& strValue)
{
    static std::mutex s_oMutex;
    static std::set<std::string> s_setWarned;
    {
        // The lock ends with this block, so the message is built and logged without holding it.
        std::lock_guard<std::mutex> oLock(s_oMutex);
        if (!s_setWarned.insert(strValue).second)
        {
            return;
        }
    }
    const std::string strMessage = std::string(g_strConfigFileSizeLimitVariable) + " \"" +
                                   strValue +
                                   "\" is not a positive number of bytes; the limit stays " +
                                   std::to_string(g_ui64DefaultConfigFileSizeLimit) + " bytes";
    log::add_entry(log::Warning, strMessage.c_str(), "config_file_size_limit.cpp");
}

} // namespace

tUInt64 GetConfigFileSizeLimit()
{
    const char* strValue = std::getenv(g_strConfigFileSizeLimitVariable);
    if (strValue == nullptr || *strValue == '\0')
    {
        return g_ui64DefaultConfigFileSizeLimit;
    }
    tUInt64 ui64Limit = 0;
    if (!ParseLimit(strValue, ui64Limit))
    {
        WarnOnce(strValue);
        return g_ui64DefaultConfigFileSizeLimit;
    }
    return ui64Limit;
}

tResult CheckConfigFileSize(const std::string& strPath)
{
    std::error_code oError;
    const std::uintmax_t nSize = std::filesystem::file_size(strPath, oError);
    // A size that cannot be read, as for a missing file, passes: this check reports only excess.
    if (oError)
    {
        return ERR_NOERROR;
    }
    const tUInt64 ui64Limit = GetConfigFileSizeLimit();
    // A file of exactly the limit passes.
    if (static_cast<tUInt64>(nSize) <= ui64Limit)
    {
        return ERR_NOERROR;
    }
    std::filesystem::path oAbsolute = std::filesystem::absolute(strPath, oError);
    const std::string strShown = oError ? strPath : oAbsolute.lexically_normal().string();
    const std::string strMessage = "configuration file \"" + strShown + "\" is " +
                                   std::to_string(nSize) + " bytes, above the limit of " +
                                   std::to_string(ui64Limit) + " bytes (" +
                                   g_strConfigFileSizeLimitVariable + ")";
    return tResult(ERR_OUT_OF_RANGE, strMessage.c_str(), __LINE__, __FILE__, __func__);
}

} // namespace vexo_util
