/*
 * Builds the results and log entries that report on making a connection, and reads the present
 * name of an object for such texts. The functions that make results take the line from their
 * caller and use graph_connection_source instead of __FILE__, so a failure points to where the
 * connection was attempted and not to this code.
 */
#include <vexostreaming3/graph_connection.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

// Adds the message to nResult through annotate_result instead of choosing a new error code. For
// cam, out, view and in it reads "The connection from cam.out to view.in is not supported."
tResult make_unsupported_connection(const tResult& nResult, const tChar* strSourceName,
                                    const tChar* strSourceConnectorName,
                                    const tChar* strDestinationName,
                                    const tChar* strDestinationConnectorName, tInt32 nLine)
{
    const vexo_util::cString strMessage =
        vexo_util::cString::Format("The connection from %s.%s to %s.%s is not supported.",
                                   vexo_util::cString(strSourceName).GetPtr(),
                                   vexo_util::cString(strSourceConnectorName).GetPtr(),
                                   vexo_util::cString(strDestinationName).GetPtr(),
                                   vexo_util::cString(strDestinationConnectorName).GetPtr());
    return dava::kiwi::detail::annotate_result(nResult, graph_connection_source, nLine,
                                               "graph_connection", strMessage.GetPtr());
}

// There is no earlier failure to pass on here, so the code is set to ERR_NOT_FOUND.
tResult make_connection_point_gone(const vexo_util::cString& strSourceName,
                                   const vexo_util::cString& strSourceConnectorName,
                                   const vexo_util::cString& strDestinationName,
                                   const vexo_util::cString& strDestinationConnectorName,
                                   tInt32 nLine)
{
    return tResult(ERR_NOT_FOUND,
                   vexo_util::cString::Format(
                       "Can not connect %s.%s with %s.%s, a connection point disappeared ??",
                       strSourceName.GetPtr(), strSourceConnectorName.GetPtr(),
                       strDestinationName.GetPtr(), strDestinationConnectorName.GetPtr()),
                   nLine, graph_connection_source, "Connect");
}

// Makes a new result from nResult and puts its description at the end of the message, so the cause
// can be read in one text: "Can not connect cam.out with view.in - no format".
tResult make_connect_failure(const tResult& nResult, const vexo_util::cString& strSourceName,
                             const vexo_util::cString& strSourceConnectorName,
                             const vexo_util::cString& strDestinationName,
                             const vexo_util::cString& strDestinationConnectorName, tInt32 nLine)
{
    const tChar* strDescription = nResult.GetDescription();
    // A result may have no description; a null pointer must not reach %s, so an empty text takes
    // its place.
    return tResult(
        nResult,
        vexo_util::cString::Format("Can not connect %s.%s with %s.%s - %s", strSourceName.GetPtr(),
                                   strSourceConnectorName.GetPtr(), strDestinationName.GetPtr(),
                                   strDestinationConnectorName.GetPtr(),
                                   strDescription != nullptr ? strDescription : ""),
        nLine, graph_connection_source, "Connect");
}

// Written at the Dump level. All five texts go to %s as they are, so none may be null.
tVoid log_connection(const tChar* strStep, const tChar* strSourceName,
                     const tChar* strSourceConnectorName, const tChar* strDestinationName,
                     const tChar* strDestinationConnectorName)
{
    const vexo_util::cString strMessage = vexo_util::cString::Format(
        "%s CONNECTION %s.%s -> %s.%s ", strStep, strSourceName, strSourceConnectorName,
        strDestinationName, strDestinationConnectorName);
    vexo_util::log::add_entry(vexo_util::log::Dump, strMessage.GetPtr(), graph_connection_source);
}

// Asks the object each time instead of using a stored name, so a renamed object appears under its
// new name. A failure gives an empty name, which callers cannot tell from an object without one.
vexo_util::cString current_name(const INamedGraphObject& oObject)
{
    std::string strName;
    if (oObject.GetName(base::ant::vexo_string<std::string>(&strName)).IsFailed())
    {
        // GetName may have written something before it failed, so the text is emptied.
        strName.clear();
    }
    return vexo_util::cString(strName.c_str());
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
