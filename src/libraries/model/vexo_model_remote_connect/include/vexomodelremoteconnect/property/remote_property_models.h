// The mirrors of property sets and properties in a running session, held
// by cRemotePropertySubRepository: the root with its two lists, a set's
// mirror, which reads the set's remote values again (Update), and a
// property's mirror, which keeps the value last read and copies values in
// either direction. Mirrors refer to their local models weakly.
#ifndef VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_MODELS_H
#define VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_MODELS_H

#include <vexomodelremoteconnect/modelremote_repository.h>

#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_templates/event_object_list_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace remote
{

/// The root of the mirrors: the lists "remote_property_sets" and
/// "remote_properties".
class cRemotePropertySetListModel : public ant::cBaseModel
{
public:
    cRemotePropertySetListModel(const std::string& strName, IModel* pParent);
    ~cRemotePropertySetListModel() override;

    virtual std::string GetName() const;
    virtual tVoid SetName(const std::string& strName);
    virtual std::shared_ptr<ant::IEventObjectList<IRemotePropertySetModel>> GetRemotePropertySets() const;
    virtual std::shared_ptr<ant::IEventObjectList<IRemotePropertyModel>> GetRemoteProperties() const;
    tVoid SetRemotePropertySets(const std::shared_ptr<ant::IEventObjectList<IRemotePropertySetModel>>& pList);
    tVoid SetRemoteProperties(const std::shared_ptr<ant::IEventObjectList<IRemotePropertyModel>>& pList);

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;

private:
    class cData;
    std::unique_ptr<cData> m_pData;
};

/// A property's mirror without a connection: its name and the remote value
/// and type last read. EmitChanges announces a change to its sinks.
class cRemotePropertyModel : public ant::cBaseModel,
                             public ant::cUpdateableObject,
                             public virtual IRemotePropertyModel
{
public:
    explicit cRemotePropertyModel(IModel* pParent);
    ~cRemotePropertyModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetRemoteValue() const;
    std::string GetRemoteType() const;
    /// Stores a value read from the running session.
    tVoid SetRemote(const std::string& strValue, const std::string& strType);
    tVoid EmitChanges() override;
    /// ERR_NOT_SUPPORTED: no local property.
    tResult CopyRemoteToLocal() override;
    /// ERR_NOT_SUPPORTED: no running session.
    tResult CopyLocalToRemote() override;

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;

private:
    std::string m_strName;
    std::string m_strRemoteValue;
    std::string m_strRemoteType;
};

/// The mirror of one local property. The list it is made for becomes its
/// parent when the mirror enters it.
class cRemotePropertyModelConnection : public cRemotePropertyModel
{
public:
    cRemotePropertyModelConnection(const std::shared_ptr<cModelRemoteRepository>& pRepository,
                                   const std::weak_ptr<IPropertyModel>& pProperty,
                                   const std::string& strName, IModel* pParent);
    ~cRemotePropertyModelConnection() override;

    tVoid SetPropertyModel(const std::weak_ptr<IPropertyModel>& pProperty);
    std::shared_ptr<IPropertyModel> GetPropertyModel() const;
    /**
     * The value last read becomes the local property's value.
     * @retval ERR_NOT_FOUND "The local property has gone"
     */
    tResult CopyRemoteToLocal() override;
    /**
     * Sends the local value with the session's SetProperty and returns its
     * result.
     * @retval ERR_NOT_FOUND "The local property has gone", "Failed to get
     *         remote session"; the session object mapper's failure
     */
    tResult CopyLocalToRemote() override;

private:
    std::weak_ptr<cModelRemoteRepository> m_pRepository;
    std::weak_ptr<IPropertyModel> m_pProperty;
};

/// The mirror of one local property set; EmitChanges announces a change.
/// The list it is made for becomes its parent when the mirror enters it.
class cRemotePropertySetModelConnection : public ant::cBaseModel,
                                          public ant::cUpdateableObject,
                                          public virtual IRemotePropertySetModel
{
public:
    cRemotePropertySetModelConnection(const std::shared_ptr<cModelRemoteRepository>& pRepository,
                                      const std::weak_ptr<IPropertySetModel>& pPropertySet,
                                      const std::string& strName, IModel* pParent);
    ~cRemotePropertySetModelConnection() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tVoid EmitChanges() override;
    tVoid SetPropertySetModel(const std::weak_ptr<IPropertySetModel>& pPropertySet);
    std::shared_ptr<IPropertySetModel> GetPropertySetModel() const;
    /**
     * Reads the remote values of the set's element and gives them to the
     * mirrors of the set's properties; with @p bAddMissingProperties a
     * remote property that the set lacks is added to it (name, value, type).
     * @retval ERR_NOT_FOUND "The local property set has gone", "Failed to
     *         get remote session"; the mapper's or the reading's failure
     */
    tResult Update(tBool bAddMissingProperties) override;

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;

private:
    std::weak_ptr<cModelRemoteRepository> m_pRepository;
    std::weak_ptr<IPropertySetModel> m_pPropertySet;
    std::string m_strName;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_MODELS_H
