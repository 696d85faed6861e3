// Reading and writing the property values of a session object in the
// running session that the remote repository's current connection reaches.
#ifndef VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_ACCESS_H
#define VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_ACCESS_H

#include <vexomodelremoteconnect/modelremote_repository.h>

#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <functional>
#include <string>

namespace vexo
{
namespace model
{
namespace remote
{
namespace detail
{

/// Path, remote value, type.
typedef std::function<tVoid(const std::string&, const std::string&, const std::string&)>
    tRemotePropertyCallback;

/// Nesting of property elements beyond which the walk gives up.
constexpr tSize nMaxPropertyDepth = 64;

/// @throw tResult ERR_NOT_FOUND "Failed to get remote session"
vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISession>
RemoteSession(cModelRemoteRepository& oRepository);

/**
 * Walks property XML text; a text that does not parse gives what was read.
 * @throw tResult ERR_OUT_OF_RANGE when property elements nest deeper than
 *        nMaxPropertyDepth
 */
tVoid ParsePropertyText(const std::string& strText, const tRemotePropertyCallback& fnCallback);

/// @throw tResult as RemoteSession and ParsePropertyText
tVoid LoadProperties(cModelRemoteRepository& oRepository, const std::string& strObject,
                     const tRemotePropertyCallback& fnCallback);

/// The session's SetProperty result; throws as RemoteSession.
tResult SendProperty(cModelRemoteRepository& oRepository, const std::string& strObject,
                     const std::string& strProperty, const std::string& strValue);

/// The session object of the element that the set of @p oProperty
/// configures; empty when it has none or no mapper is set.
/// @throw tResult the mapper's failure
std::string SessionObjectOfProperty(cModelRemoteRepository& oRepository, IPropertyModel& oProperty);

} // namespace detail
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_ACCESS_H
