// cSessionRemoteConnectionModel: one connection of a front end to a
// running session: its name, the url of the session's remote access,
// whether it is up and a status text.
#ifndef VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_SESSION_REMOTE_CONNECTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_SESSION_REMOTE_CONNECTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdremote/remote.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ISessionRemoteConnectionModel : public virtual IModel,
                                      public ant::cPropertyStatics<ISessionRemoteConnectionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    virtual tBool GetConnected() const = 0;
    virtual tVoid SetConnected(const tBool& bConnected) = 0;
    virtual std::string GetStatus() const = 0;
    virtual tVoid SetStatus(const std::string& strStatus) = 0;

    /// "Name" (meta default "SessionRemoteConnection"), "Url", "Connected"
    /// (false), "Status".
    /// "session_remote_connection".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ISessionRemoteConnectionModel>& GetPropertyTable();

protected:
    ~ISessionRemoteConnectionModel() = default;
};

class cSessionRemoteConnectionModel final
    : public ant::cBoundElementModel<ISessionRemoteConnectionModel,
                                     vexo::xsd::remote::Session_remote_connection>
{
public:
    cSessionRemoteConnectionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetUrl() const override;
    tVoid SetUrl(const std::string& strUrl) override;
    tBool GetConnected() const override;
    tVoid SetConnected(const tBool& bConnected) override;
    std::string GetStatus() const override;
    tVoid SetStatus(const std::string& strStatus) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_SESSION_REMOTE_CONNECTION_MODEL_H
