// Stand-ins of the session tests: the fixture session files copied into a
// directory of their own (the session makes its data directory beside its
// file), the texts a session hands out, and the first line of a failure's
// description (what the failing place wrote, before the locations added on
// the way up).
#ifndef VEXOCORE_TEST_SESSION_TEST_SUPPORT_H
#define VEXOCORE_TEST_SESSION_TEST_SUPPORT_H

#include <vexocore/cached_macro_resolver.h>
#include <vexocore/session.h>

#include <vexobase/vexo_string.h>

#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vexo_core_test
{

/// The fixture files of VEXOCORE_SESSION_FILES in a new directory, removed
/// with everything in it.
class cSessionFiles
{
public:
    cSessionFiles()
    {
        char aTemplate[] = "/tmp/vexocore_session_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        m_strPath = std::filesystem::canonical(strPath != nullptr ? strPath : "/tmp").string();
        std::filesystem::copy(VEXOCORE_SESSION_FILES, m_strPath,
                              std::filesystem::copy_options::recursive);
    }
    ~cSessionFiles()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    cSessionFiles(const cSessionFiles&) = delete;
    cSessionFiles& operator=(const cSessionFiles&) = delete;

    const std::string& Dir() const { return m_strPath; }
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

/// The text a getter writes; "<failed>" when it fails.
template <typename Getter>
std::string TextOf(Getter&& fnGet)
{
    std::string strText;
    if (fnGet(vexo::base::ant::vexo_string<std::string>(&strText)).IsFailed())
    {
        return "<failed>";
    }
    return strText;
}

/// The description up to the first location added on the way up; empty
/// for success.
inline std::string FirstLine(const tResult& oResult)
{
    if (oResult.IsOk())
    {
        return std::string();
    }
    const std::string strText = oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
    return strText.substr(0, strText.find(" [File: "));
}

inline tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

inline std::string Resolve(const char* strText)
{
    return vexo::services::ant::cCachedMacroResolver::ResolveMacros(strText).GetPtr();
}

inline std::string Environment(const char* strName)
{
    const char* strValue = std::getenv(strName);
    return strValue != nullptr ? strValue : "<unset>";
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_SESSION_TEST_SUPPORT_H
