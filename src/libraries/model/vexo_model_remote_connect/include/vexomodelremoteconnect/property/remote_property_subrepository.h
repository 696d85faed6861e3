// cRemotePropertySubRepository: gives every property set and property of
// the local configuration a mirror in the running session, kept under the
// root "remote_property_view" in the lists "remote_property_sets" and
// "remote_properties", named after the local model's object path with
// every "/" replaced by "_". It lists local values beside those of the
// running session and sends changed values there.
//
//   auto pProperties = std::make_shared<cRemotePropertySubRepository>();
//   pRepository->AddSubRepository(pProperties);
//   // model path "remote_property_view/remote_property_sets/a_b" finds the
//   // mirror of the set a/b
//   pProperties->ListProperties(*pFilter, true, fnShow);
//
// It holds no lock: the repository calls Run and UpdateModel under its own
// mutex; callers of the other operations serialise them.
#ifndef VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_SUBREPOSITORY_H
#define VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_SUBREPOSITORY_H

#include <vexomodelremoteconnect/modelremote_repository.h>
#include <vexomodelremoteconnect/property/remote_property_models.h>

#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{

class cRemotePropertySubRepository : public virtual cModelRemoteRepository::ISubRepository
{
public:
    /// Property name, local value, remote value, type.
    typedef std::function<tVoid(const std::string&, const std::string&, const std::string&,
                                const std::string&)>
        tListCallback;
    /// Property path, remote value, type.
    typedef std::function<tVoid(const std::string&, const std::string&, const std::string&)>
        tRemoteCallback;

    cRemotePropertySubRepository();
    ~cRemotePropertySubRepository() override;

    /// Makes the root and its two lists; the mirrors made before stay.
    tResult Init(const std::weak_ptr<cModelRemoteRepository>& pModelRemoteRepository) override;
    /// "remote_property_view".
    std::string GetName() override;
    /**
     * remote_property_sets/<name> and remote_properties/<name>: the mirror
     * of that name, empty when there is none; other paths leave
     * @p pResultObject as it is.
     * @retval ERR_END_OF_FILE "Object path is empty", "Object path dosn't
     *         contain property element name"
     */
    tResult FindObject(const ant::cModelPath& oObjectPath,
                       std::shared_ptr<IModel>& pResultObject) override;
    /// Property sets and properties.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Gives a property set or property its mirror; a thrown result of
    /// Create passes on.
    tResult Link(const std::shared_ptr<IModel>& pReferenceModel) override;
    tResult Unlink(const std::shared_ptr<IModel>& pReferenceModel) override;
    tResult Run() override;
    tResult UpdateModel(std::vector<std::shared_ptr<IModel>>& vecChanged) override;

    /**
     * The set's mirror, made on first request, re-bound to @p pPropertySet
     * after.
     * @throw tResult ERR_NOT_INITIALIZED "Please call Init before using this class"
     */
    std::shared_ptr<IRemotePropertySetModel> Create(const std::shared_ptr<IPropertySetModel>& pPropertySet);
    /// The property's mirror; as above.
    std::shared_ptr<IRemotePropertyModel> Create(const std::shared_ptr<IPropertyModel>& pPropertyModel);
    /// The mirror name of @p oModel: its object path with "/" as "_".
    static std::string MirrorName(IModel& oModel);

    /**
     * The remote properties of @p oModel's session object beside its local
     * values; with @p bOnlyChanged only local properties whose value differs.
     * @throw tResult ERR_NOT_FOUND "Failed to get remote session", the
     *        mapper's failure, ERR_OUT_OF_RANGE for too deeply nested answers
     */
    tVoid ListProperties(IContainsPropertiesModel& oModel, tBool bOnlyChanged,
                         const tListCallback& fnCallback);
    /// The same for the set's element; nothing without one.
    tVoid ListProperties(IPropertySetModel& oPropertySetModel, tBool bOnlyChanged,
                         const tListCallback& fnCallback);
    /**
     * Sends @p strValue for @p oModel to its session object.
     * @return the session's SetProperty result; ERR_NOT_FOUND when nothing
     *         was sent (no set, no element, no mapper, no repository)
     * @throw tResult as ListProperties
     */
    tResult ChangeRemoteProperty(IPropertyModel& oModel, const std::string& strValue);
    /// @throw tResult as ListProperties
    tVoid LoadPropertiesFromRemote(const std::string& strObject, const tRemoteCallback& fnCallback);
    /// The session's SetProperty result; throws as ListProperties.
    tResult SetRemoteProperty(const std::string& strObject, const std::string& strPropertyName,
                              const std::string& strPropertyValue);
    /**
     * Walks a "GetObjectProperties" answer: each property after its nested
     * ones, paths joined with "/".
     * @throw tResult ERR_OUT_OF_RANGE beyond 64 nested levels
     */
    static tVoid ParseProperties(const std::string& strText, const tRemoteCallback& fnCallback);

    std::shared_ptr<cRemotePropertySetListModel> GetRoot() const;

private:
    std::shared_ptr<cModelRemoteRepository> LockInitialized();

    std::map<std::string, std::shared_ptr<IRemotePropertySetModel>> m_mapRemotePropertySet;
    std::map<std::string, std::shared_ptr<IRemotePropertyModel>> m_mapRemoteProperty;
    std::shared_ptr<cRemotePropertySetListModel> m_pRootPropertySetList;
    std::weak_ptr<cModelRemoteRepository> m_pModelRemoteRepository;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_SUBREPOSITORY_H
