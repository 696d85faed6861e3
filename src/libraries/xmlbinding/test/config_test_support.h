// Documents, repositories and files for the tests of the session,
// remote-connection, layout and property files.
#ifndef VEXOXMLBINDING_TEST_CONFIG_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_CONFIG_TEST_SUPPORT_H

#include "system_test_support.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdsession = vexo::xsd::session;
namespace xsdremote = vexo::xsd::remote;
namespace xsdlayout = vexo::xsd::layout;
namespace xsdproperties = vexo::xsd::properties;

/// @p strBody under the root @p strRoot in @p strNamespace.
inline std::string Document(const std::string& strRoot, const std::string& strNamespace,
                            const std::string& strBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + strRoot + " xmlns=\"" + strNamespace +
           "\">" + strBody + "</" + strRoot + ">\n";
}

// FileRef("vexograph", "a.vexograph") gives a vexograph element with that url, an empty
// properties_url and property_set, and an empty name. The texts are not escaped, so a "&" in a url
// has to be passed as "&amp;".
inline std::string FileRef(const std::string& strTag, const std::string& strUrl,
                           const std::string& strName = "")
{
    return "<" + strTag + "><url>" + strUrl + "</url><properties_url/><property_set/><name>" +
           strName + "</name></" + strTag + ">";
}

/// The members of a session in table order; @p strIncludes is appended.
inline std::string SessionBody(const std::string& strIncludes = "")
{
    // strIncludes comes last and may hold several elements; left empty, the body ends with the
    // active filter graph.
    return "<file_version><major>1</major><minor>0</minor></file_version><name>S</name>" +
           FileRef("vexosystem", "a.vexosystem") + FileRef("vexograph", "a.vexograph") +
           "<active_streaming_graph>SG</active_streaming_graph>"
           "<active_filter_graph>FG</active_filter_graph>" +
           strIncludes;
}

// Takes any body, not only that of SessionBody, so a test can leave out, repeat or reorder
// members.
inline std::string SessionText(const std::string& strBody)
{
    return Document("session", "vexo/xsd/session", strBody);
}

// The url follows from the name, so connections with different names differ in both: "A" gets
// "u_A". strConnected is text and not a bool, so that values which are no boolean can be written
// too.
inline std::string Connection(const std::string& strName, const std::string& strConnected = "false")
{
    return "<session_remote_connection><name>" + strName + "</name><url>u_" + strName +
           "</url><connected>" + strConnected + "</connected><status/></session_remote_connection>";
}

inline std::string RemoteText(const std::string& strBody)
{
    return Document("remote", "vexo/xsd/remote", strBody);
}

// strConnections is a run of Connection() results, as in RemoteText(RemoteBody(Connection("A") +
// Connection("B"))). An empty string leaves the list element in place without entries.
inline std::string RemoteBody(const std::string& strConnections)
{
    return "<name>R</name><session_remote_connections>" + strConnections +
           "</session_remote_connections>";
}

/// The printed text of the binding error that @p fnRead raises; empty when
/// it reads.
inline std::string BindingError(const std::function<tVoid()>& fnRead)
{
    // Catches the base class of the binding's exceptions by reference, so the description still
    // sees the actual type. Other exceptions pass through to the test.
    try
    {
        fnRead();
    }
    catch (const ::xsd::cxx::tree::exception<char>& oError)
    {
        return ant::DescribeBindingError(oError);
    }
    return std::string();
}

// Reads from memory and hands the tree to the caller. A refused text raises a binding exception,
// so calls that are expected to fail belong inside BindingError.
inline std::unique_ptr<xsdsession::Session> ParseSession(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdsession::parseSession(oInput, ant::g_nBindingReadFlags);
}

// The counterpart of ParseSession. The namespace in the map must be the one that SessionText puts
// on the root, so that written text can be compared with it or read again.
inline std::string WriteSession(const xsdsession::Session& oSession)
{
    std::ostringstream oOutput;
    xsdsession::serializeSession(oOutput, oSession, ant::DefaultNamespaceMap("vexo/xsd/session"),
                                 "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

inline std::unique_ptr<xsdremote::Remote> ParseRemote(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdremote::parseRemote(oInput, ant::g_nBindingReadFlags);
}

// Uses the namespace of RemoteText, for the same reason as in WriteSession.
inline std::string WriteRemote(const xsdremote::Remote& oRemote)
{
    std::ostringstream oOutput;
    xsdremote::serializeRemote(oOutput, oRemote, ant::DefaultNamespaceMap("vexo/xsd/remote"),
                               "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

// Needs a complete document with its root, for which Document() can be used; the same holds for
// ParseProperties.
inline std::unique_ptr<xsdlayout::Layout_file> ParseLayout(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdlayout::parseLayout_file(oInput, ant::g_nBindingReadFlags);
}

inline std::unique_ptr<xsdproperties::Property_file> ParseProperties(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdproperties::parseProperty_file(oInput, ant::g_nBindingReadFlags);
}

/// What the repository saves into @p strPath.
inline std::string SavedText(ant::cBaseModelRepository& oRepository, const std::string& strPath)
{
    // A failed save is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The file is read even then, so the returned text means something only if
    // the test has not failed here.
    const tResult oResult = oRepository.Save(strPath);
    EXPECT_FALSE(oResult.IsFailed()) << oResult.GetDescription();
    return ReadFile(strPath);
}

/// A repository of type TRepository that loaded @p strPath.
template <typename TRepository>
std::shared_ptr<TRepository> LoadInto(const std::string& strPath)
{
    // A failed load marks the test as failed but still returns the repository, so the pointer is
    // never null although its model may not be the expected one.
    auto pRepository = std::make_shared<TRepository>();
    const tResult oResult = pRepository->Load(strPath, false);
    EXPECT_FALSE(oResult.IsFailed()) << strPath << ": " << oResult.GetDescription();
    return pRepository;
}

/// The root model of @p pRepository as interface I.
template <typename I>
std::shared_ptr<I> RootAs(const std::shared_ptr<ant::cBaseModelRepository>& pRepository)
{
    // Gives null when there is no model or when it does not implement I, so check the result
    // before use. The pointer shares ownership with the repository's model.
    return std::dynamic_pointer_cast<I>(pRepository->GetModel());
}

/// The object names of the entries of @p pList, in order.
template <typename I>
std::vector<std::string> NamesOf(const std::shared_ptr<ant::IEventObjectList<I>>& pList)
{
    // pList is used unchecked and must not be null. Duplicate names are kept, so the size of the
    // result is the number of entries visited.
    std::vector<std::string> vecNames;
    pList->ForEach(
        [&](std::shared_ptr<I>& pModel)
        {
            vecNames.push_back(pModel->GetObjectName());
            return tResult();
        });
    return vecNames;
}

/// The object names of the children of @p oModel, in order.
inline std::vector<std::string> ChildrenOf(IModel& oModel, tBool bWithReferences)
{
    // bWithReferences is handed on to ForEachChild unchanged, so calling this with both values
    // shows which children are there by reference.
    std::vector<std::string> vecNames;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecNames.push_back(pChild->GetObjectName());
            return tResult();
        },
        bWithReferences);
    return vecNames;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_CONFIG_TEST_SUPPORT_H
