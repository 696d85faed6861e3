/*
 * Finds objects on a remote host and creates the client that fits the RPC interface ids they
 * offer. A lookup asks the host's "system" object for the ids, splits the comma-separated answer
 * and tries the ids against a fixed table of client classes. The table entry then builds the
 * client for a URL joined from the host URL and the object path. The remote system object holds
 * one system client for its whole life and uses it for lookups, ping and process id alike.
 */
#include <vexoremotesdk/remote_system.h>

#include <vexoremotesdk/remote_clients.h>

#include <rpc/url.h>

#include <vexo_util/std/url.h>

#include <cstdio>
#include <functional>

namespace vexo
{
namespace remote
{
namespace ant
{

namespace
{

// Splits at commas and keeps empty parts: "a,b" gives "a" and "b", "a," gives "a" and "". An empty
// list gives no part at all, which GetObjectClient relies on to detect an unknown object.
std::vector<std::string> split(const std::string& strList)
{
    std::vector<std::string> vecParts;
    std::size_t nStart = 0;
    while (!strList.empty())
    {
        const std::size_t nComma = strList.find(',', nStart);
        // Without a further comma nComma is npos; the count is then larger than the rest of the
        // text and substr stops at its end.
        vecParts.push_back(strList.substr(nStart, nComma - nStart));
        if (nComma == std::string::npos)
        {
            break;
        }
        nStart = nComma + 1;
    }
    return vecParts;
}

// Hides the concrete client class, so that one table can hold makers for unrelated client types.
typedef std::function<std::shared_ptr<IRPCObjectClient>(const tChar* strURL)> tMaker;

template <typename Client>
std::pair<const tChar*, tMaker> entry(const tChar* strId)
{
    return {strId, [](const tChar* strURL) { return std::make_shared<Client>(strURL); }};
}

/// The client classes by RPC interface id, in this order.
const std::vector<std::pair<const tChar*, tMaker>>& client_table()
{
    // Built on the first call and shared afterwards; the language makes this initialization happen
    // once even with several threads. The ids are string literals, so the stored pointers stay
    // valid.
    static const std::vector<std::pair<const tChar*, tMaker>> s_vecTable = {
        entry<detail::system_client<ant::ISystem>>("system.ant.remote.vexo"),
        entry<detail::system_client<bat::ISystem>>("system.bat.remote.vexo"),
        entry<detail::system_client<catwo::ISystem>>("system.catwo.remote.vexo"),
        entry<detail::system_client<devil::ISystem>>("system.devil.remote.vexo"),
        entry<detail::system_client<hollow::ISystem>>("system.giant.remote.vexo"),
        entry<detail::session_client<ant::ISession>>("session.ant.remote.vexo"),
        entry<detail::session_client<catwo::ISession>>("session.catwo.remote.vexo"),
        entry<detail::session_client<hollow::ISession>>("session.hollow.remote.vexo"),
        entry<clock_client>("clock.ant.remote.vexo"),
        entry<detail::recorder_client<ant::IRecorder>>("recorder.ant.remote.vexo"),
        entry<detail::recorder_client<bat::IRecorder>>("recorder.bat.remote.vexo"),
        entry<detail::player_client<ant::IPlayer>>("player.ant.remote.vexo"),
        entry<detail::player_client<bat::IPlayer>>("player.bat.remote.vexo"),
        entry<detail::player_client<elasto::IPlayer>>("player.elasto.remote.vexo"),
        entry<logging_client>("logging.ant.remote.vexo"),
        entry<detail::filesystem_client<devil::IFileSystem>>("filesystem.devil.remote.vexo")};
    return s_vecTable;
}

} // namespace

// Makes a URL fit for messages by hiding its password. A URL without a password comes back
// unchanged.
std::string printable_url(const std::string& strURL)
{
    const rpc::cUrl oUrl(strURL);
    if (oUrl.IsValid())
    {
        return oUrl.GetAuthority().GetPassword().empty() ? strURL : oUrl.AsPrintableString();
    }
    // not parsed: mask "user:password@" of the text's authority all the same
    const std::size_t nScheme = strURL.find("://");
    const std::size_t nStart = nScheme == std::string::npos ? 0 : nScheme + 3;
    const std::size_t nEnd = std::min(strURL.find('/', nStart), strURL.size());
    // Searching backwards finds the last '@' of the authority, so a password that itself contains
    // '@' is masked as a whole. With nEnd 0 the subtraction would wrap around and search the
    // entire text.
    const std::size_t nAt = strURL.rfind('@', nEnd == 0 ? 0 : nEnd - 1);
    if (nAt == std::string::npos || nAt < nStart)
    {
        return strURL;
    }
    const std::size_t nColon = strURL.find(':', nStart);
    // A colon behind the '@' belongs to the port, as in "user@host:8000", and there is no password
    // to mask.
    if (nColon == std::string::npos || nColon > nAt)
    {
        return strURL;
    }
    return strURL.substr(0, nColon + 1) + "***" + strURL.substr(nAt);
}

std::string url_add_path_element(const std::string& strURL, const std::string& strElement)
{
    const vexo_util::cUrl oUrl(vexo_util::cString(strURL.c_str()));
    if (!oUrl.IsValid())
    {
        // Text that does not parse is joined as it is, with exactly one slash added unless it
        // already ends in one.
        return !strURL.empty() && strURL.back() == '/' ? strURL + strElement
                                                       : strURL + "/" + strElement;
    }
    std::string strResult =
        std::string(oUrl.GetScheme().GetPtr()) + "://" + oUrl.GetAuthority().AsString().GetPtr();
    const vexo_util::cString strPath = oUrl.GetPath();
    if (!strPath.IsEmpty())
    {
        strResult += std::string("/") + strPath.GetPtr();
    }
    strResult += "/" + strElement;
    const vexo_util::cString strQuery = oUrl.GetQuery().AsString();
    if (!strQuery.IsEmpty())
    {
        strResult += std::string("?") + strQuery.GetPtr();
    }
    return strResult;
}

tResult cJsonRPCClientObjectFactory::CreateClient(IRPCObjectClientPtr& oClient,
                                                  const std::string& strRPCIID,
                                                  const std::string& strURL)
{
    const vexo_util::cUrl oUrl(vexo_util::cString(strURL.c_str()));
    if (!oUrl.IsValid())
    {
        return tResult(ERR_INVALID_ARG, "invalid URL", __LINE__, __FILE__, "CreateClient");
    }
    char aHost[512];
    std::snprintf(aHost, sizeof(aHost), "%s://%s:%d", oUrl.GetScheme().GetPtr(),
                  oUrl.GetAuthority().GetHost().GetPtr(),
                  static_cast<int>(oUrl.GetAuthority().GetPort()));
    return CreateClient(oClient, strRPCIID, aHost, oUrl.GetPath().GetPtr());
}

tResult cJsonRPCClientObjectFactory::CreateClient(IRPCObjectClientPtr& oClient,
                                                  const std::string& strRPCIID,
                                                  const std::string& strHostUrl,
                                                  const std::string& strObjectPath)
{
    const std::string strURL = url_add_path_element(strHostUrl, strObjectPath);
    for (const auto& oEntry : client_table())
    {
        // Compares the characters, not the pointers, since strRPCIID is a std::string. An id that
        // is not in the table leaves oClient untouched and ends in ERR_NOT_SUPPORTED.
        if (strRPCIID == oEntry.first)
        {
            return oClient.Reset(oEntry.second(strURL.c_str()));
        }
    }
    return ERR_NOT_SUPPORTED;
}

class cVEXORemoteSystem::cVEXORemoteSystemPrivate
{
public:
    // "/system" is appended as plain text, so the host URL is expected without a trailing slash.
    explicit cVEXORemoteSystemPrivate(const std::string& strHostUrl)
        : m_strHostUrl(strHostUrl), m_oSystem((strHostUrl + "/system").c_str())
    {
    }

    /// The ids the object offers, from "GetRPCIIDsForObject", else
    /// "GetRPCIIDForObject".
    std::string IdsOf(const std::string& strObject)
    {
        std::string strIds = m_oSystem.GetRPCIIDsForObject(strObject.c_str());
        // A failed call also yields an empty text, so a host that does not know the first method
        // is asked with the second one.
        if (strIds.empty())
        {
            strIds = m_oSystem.GetRPCIIDForObject(strObject.c_str());
        }
        return strIds;
    }

    std::string m_strHostUrl;
    detail::system_client<ant::ISystem> m_oSystem;
};

cVEXORemoteSystem::cVEXORemoteSystem() : cVEXORemoteSystem("http://127.0.0.1:8000") {}

cVEXORemoteSystem::cVEXORemoteSystem(const std::string& strHostUrl)
    : m_pPrivate(new cVEXORemoteSystemPrivate(strHostUrl))
{
}

// Defaulted here because cVEXORemoteSystemPrivate is a complete type only in this source file.
cVEXORemoteSystem::~cVEXORemoteSystem() = default;

// Takes the first id, in the order the host lists them, for which a client can be created. No ids
// at all, also because the host did not answer, gives ERR_INVALID_ARG; ids without a usable client
// class give ERR_INVALID_INTERFACE.
tResult cVEXORemoteSystem::GetObjectClient(const std::string& strObject,
                                           IRPCObjectClientPtr& oClient)
{
    const std::vector<std::string> vecIds = split(m_pPrivate->IdsOf(strObject));
    if (vecIds.empty())
    {
        const std::string strText = "object '" + strObject + "' not found in current host: " +
                                    printable_url(m_pPrivate->m_strHostUrl);
        return tResult(ERR_INVALID_ARG, strText.c_str(), __LINE__, __FILE__, "GetObjectClient");
    }
    for (const std::string& strId : vecIds)
    {
        // An object with one id is addressed by its name alone. With several, each interface has
        // its own path, such as "obj/system.ant.remote.vexo".
        const std::string strPath = vecIds.size() > 1 ? strObject + "/" + strId : strObject;
        if (cJsonRPCClientObjectFactory::CreateClient(oClient, strId, m_pPrivate->m_strHostUrl,
                                                      strPath)
                .IsOk())
        {
            return ERR_NOERROR;
        }
    }
    return ERR_INVALID_INTERFACE;
}

// Asks the host once for the object list and then once or twice per object for its ids, so the
// cost grows with the number of objects. An unreachable host gives an empty result.
std::vector<std::string> cVEXORemoteSystem::FindObjectsByRPCIID(const std::string& strRPCIID)
{
    std::vector<std::string> vecFound;
    for (const std::string& strObject : split(m_pPrivate->m_oSystem.GetObjects()))
    {
        for (const std::string& strId : split(m_pPrivate->IdsOf(strObject)))
        {
            if (strId == strRPCIID)
            {
                vecFound.push_back(strObject);
                // Stops at the first match, so an object is not listed twice if its ids repeat.
                break;
            }
        }
    }
    return vecFound;
}

// Uses the run level as a probe, since GetRunlevel returns -1 when its call fails.
tResult cVEXORemoteSystem::Ping()
{
    if (m_pPrivate->m_oSystem.GetRunlevel() == -1)
    {
        return tResult(ERR_NOT_CONNECTED, "VEXO unreachable", __LINE__, __FILE__, "Ping");
    }
    return ERR_NOERROR;
}

std::string cVEXORemoteSystem::GetHostURL() const
{
    return m_pPrivate->m_strHostUrl;
}

// Gives 0 when the host cannot be reached or sends no number.
tUInt64 cVEXORemoteSystem::GetProcessID()
{
    return m_pPrivate->m_oSystem.GetProcessID();
}

} // namespace ant
} // namespace remote
} // namespace vexo
