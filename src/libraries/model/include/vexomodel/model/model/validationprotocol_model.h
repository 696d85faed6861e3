// A validation protocol: the issues that validation found, as the plain
// record ValidationProtocol and its model cValidationProtocolModel. The
// model shows the record's issues as its child list "validationElements"
// (a list over the record's vector of shared ValidationElement records), so
// walks, hashes and change handling reach every issue; its one indexed
// property is "Name". Validators add issues with the Reject operations,
// which always append: the same issue reported twice stands twice.
//
//   auto pProtocol = std::make_shared<cValidationProtocolModel>();
//   pProtocol->Reject(strName, IValidationElementModel::REJECT_Error, "SUBGRAPH_LOOP", "The subgraph refers to itself");
//
// Used on the thread that owns the configuration model; no locking.
#ifndef VEXOMODEL_MODEL_MODEL_VALIDATIONPROTOCOL_MODEL_H
#define VEXOMODEL_MODEL_MODEL_VALIDATIONPROTOCOL_MODEL_H

#include <vexomodel/model/model/validationelement_model.h>
#include <vexomodel/model_essentials/indexed_properties.h>
#include <vexomodel/model_templates/event_object_list_intf.h>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

class ValidationProtocol
{
public:
    std::string getName() const { return m_strName; }
    tVoid setName(const std::string& strName) { m_strName = strName; }
    std::vector<std::shared_ptr<ValidationElement>>& getValidationElements() { return m_vecValidationElements; }

private:
    std::string m_strName;
    std::vector<std::shared_ptr<ValidationElement>> m_vecValidationElements;
};

class IValidationProtocolModel : public virtual IModel
{
public:
    typedef ant::IEventObjectList<IValidationElementModel> tElementList;
    typedef IValidationElementModel::tRejectType tRejectType;

    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<tElementList> GetValidationElements() const = 0;
    /// A new element with these fields at the end of the list.
    virtual std::shared_ptr<IValidationElementModel> Reject(const std::string& strName, tRejectType eRejectType,
                                                            const std::string& strCode,
                                                            const std::string& strDescription) = 0;
    /// The same, with the value name.
    virtual std::shared_ptr<IValidationElementModel> RejectValue(const std::string& strName,
                                                                 const std::string& strValueName,
                                                                 tRejectType eRejectType, const std::string& strCode,
                                                                 const std::string& strDescription) = 0;
    /**
     * For a failed @p oResult a new element whose code is the name of the
     * result's error code and whose description is the result's text;
     * nothing (an empty pointer) for a success.
     */
    virtual std::shared_ptr<IValidationElementModel> Reject(const std::string& strName, tRejectType eRejectType,
                                                            tResult oResult) = 0;
    /// A new element with @p pElement's name, reject type, code and
    /// description (not its value name).
    virtual std::shared_ptr<IValidationElementModel> Reject(const std::shared_ptr<IValidationElementModel>& pElement) = 0;
    /// Removes every element. Always ERR_NOERROR.
    virtual tResult Clear() = 0;

    /// "Name".
    static tVoid GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback);
    /// 1.
    static tUInt32 CountPropertiesStatic();
    /// "ValidationProtocol".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IValidationProtocolModel>& GetPropertyTable();

protected:
    ~IValidationProtocolModel() = default;
};

class cValidationProtocolModel : public ant::cIndexedPropertyModel<IValidationProtocolModel>
{
public:
    /// A view onto @p pRecord, which it does not own; its list over the
    /// record's issues.
    cValidationProtocolModel(ValidationProtocol* pRecord, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository);
    /// Owns a new empty record; @p strName is not applied.
    explicit cValidationProtocolModel(const std::string& strName = std::string(), IModel* pParent = nullptr);
    ~cValidationProtocolModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<tElementList> GetValidationElements() const override;
    std::shared_ptr<IValidationElementModel> Reject(const std::string& strName, tRejectType eRejectType,
                                                    const std::string& strCode,
                                                    const std::string& strDescription) override;
    std::shared_ptr<IValidationElementModel> RejectValue(const std::string& strName, const std::string& strValueName,
                                                         tRejectType eRejectType, const std::string& strCode,
                                                         const std::string& strDescription) override;
    std::shared_ptr<IValidationElementModel> Reject(const std::string& strName, tRejectType eRejectType,
                                                    tResult oResult) override;
    std::shared_ptr<IValidationElementModel> Reject(const std::shared_ptr<IValidationElementModel>& pElement) override;
    tResult Clear() override;
    /// A new element with the result's code name and text and the value
    /// name, for a success too ("ERR_NOERROR", "No error occurred").
    std::shared_ptr<IValidationElementModel> RejectValue(const std::string& strName, const std::string& strValueName,
                                                         tRejectType eRejectType, tResult oResult);

    /// The name; "Unnamed_ValidationProtocol" when it is empty or unbound.
    std::string GetObjectName() override;
    tVoid* GetData() override;
    /// Binds another record (not owned) and calls Dirty; the list stays on
    /// the issues of the record it was made over.
    tVoid SetData(tVoid* pData) override;

private:
    tVoid MakeElementList();
    /// The new last element, with its fields set; empty without a list.
    std::shared_ptr<IValidationElementModel> Append(const std::string& strName, tRejectType eRejectType,
                                                    const std::string& strCode, const std::string& strDescription);

    class cValidationProtocolModelPrivate;
    vexo_util::d_ptr<cValidationProtocolModel, cValidationProtocolModelPrivate> _d;
    /// Declared after the record: it goes first.
    std::shared_ptr<tElementList> m_pValidationElements;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_MODEL_VALIDATIONPROTOCOL_MODEL_H
