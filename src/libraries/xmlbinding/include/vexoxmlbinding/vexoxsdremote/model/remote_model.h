// cRemoteModel: the root model of a remote-connection document. Its only
// child is the list "session_remote_connections".
//
//   auto pRemote = std::dynamic_pointer_cast<IRemoteModel>(pRepository->GetModel());
//   auto pConnection = pRemote->GetSessionRemoteConnections()->Create()->GetCreateObject();
//
// Bound to another Remote it rebinds its list to that element; unbound
// (SetData(nullptr)) the list is empty.
#ifndef VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_REMOTE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_REMOTE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdremote/model/session_remote_connection_model.h>

#include <vexoxsdremote/remote.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRemoteModel : public virtual IModel, public ant::cPropertyStatics<IRemoteModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<ISessionRemoteConnectionModel>>
    GetSessionRemoteConnections() const = 0;

    /// "Name" (meta default "SessionRemoteConnection").
    /// "remote".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IRemoteModel>& GetPropertyTable();

protected:
    ~IRemoteModel() = default;
};

class cRemoteModel final : public ant::cBoundElementModel<IRemoteModel, vexo::xsd::remote::Remote>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::remote::Session_remote_connection,
                                           ISessionRemoteConnectionModel>
        tConnectionList;

    cRemoteModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cRemoteModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<ISessionRemoteConnectionModel>>
    GetSessionRemoteConnections() const override;

private:
    tVoid Rebound(vexo::xsd::remote::Remote* pOld, vexo::xsd::remote::Remote* pNew) override;

    class cRemoteModelPrivate;
    vexo_util::d_ptr<cRemoteModel, cRemoteModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_REMOTE_MODEL_H
