// One issue that validation found: the plain record ValidationElement and
// its model cValidationElementModel, a view onto a record in memory (never
// onto a file) with the five indexed properties "Name", "RejectType",
// "Code", "Description" and "ValueName".
//
// A smaller reject type is a more severe issue: 1 blocks a change even when
// its options suppress validation, 2 is an error, 3 a warning, 4 the notice
// that validation stopped at its issue limit, 6 an empty pointer handed in.
#ifndef VEXOMODEL_MODEL_MODEL_VALIDATIONELEMENT_MODEL_H
#define VEXOMODEL_MODEL_MODEL_VALIDATIONELEMENT_MODEL_H

#include <vexomodel/model_essentials/indexed_properties.h>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ValidationElement
{
public:
    std::string getName() const { return m_strName; }
    tVoid setName(const std::string& strName) { m_strName = strName; }
    tInt32 getRejectType() const { return m_i32RejectType; }
    tVoid setRejectType(const tInt32& i32RejectType) { m_i32RejectType = i32RejectType; }
    std::string getCode() const { return m_strCode; }
    tVoid setCode(const std::string& strCode) { m_strCode = strCode; }
    std::string getDescription() const { return m_strDescription; }
    tVoid setDescription(const std::string& strDescription) { m_strDescription = strDescription; }
    std::string getValueName() const { return m_strValueName; }
    tVoid setValueName(const std::string& strValueName) { m_strValueName = strValueName; }

private:
    std::string m_strName;
    tInt32 m_i32RejectType = 0;
    std::string m_strCode;
    std::string m_strDescription;
    std::string m_strValueName;
};

class cValidationElementModelHelper
{
public:
    /// All texts empty, reject type 0.
    static ValidationElement CreateEmptyDataObject();
};

class IValidationElementModel : public virtual IModel
{
public:
    enum tRejectType : tInt32
    {
        REJECT_Blocking = 1,
        REJECT_Error = 2,
        REJECT_Warning = 3,
        REJECT_Limit = 4,
        REJECT_EmptyPointer = 6,
        /// The names the validators use for the first four.
        RT_Fatal = REJECT_Blocking,
        RT_Error = REJECT_Error,
        RT_Warning = REJECT_Warning,
        RT_Info = REJECT_Limit
    };

    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual tRejectType GetRejectType() const = 0;
    virtual tVoid SetRejectType(const tInt32& i32RejectType) = 0;
    virtual std::string GetCode() const = 0;
    virtual tVoid SetCode(const std::string& strCode) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;
    virtual std::string GetValueName() const = 0;
    virtual tVoid SetValueName(const std::string& strValueName) = 0;

    /// "Name", "RejectType" (meta default empty), "Code", "Description",
    /// "ValueName".
    static tVoid GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback);
    /// 5.
    static tUInt32 CountPropertiesStatic();
    /// "ValidationElement".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IValidationElementModel>& GetPropertyTable();

protected:
    ~IValidationElementModel() = default;
};

/**
 * The model of one record. Made over a record it does not own (the list of
 * a protocol), or with a record of its own. Unbound (SetData(nullptr)) it
 * reads as a default record and its setters change nothing.
 */
class cValidationElementModel : public ant::cIndexedPropertyModel<IValidationElementModel>
{
public:
    cValidationElementModel(ValidationElement* pRecord, IModel* pParent,
                            const std::weak_ptr<IModelRepository>& pRepository);
    /// Owns a new default record; @p strName is not applied.
    explicit cValidationElementModel(const std::string& strName = std::string(), IModel* pParent = nullptr);
    ~cValidationElementModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tRejectType GetRejectType() const override;
    tVoid SetRejectType(const tInt32& i32RejectType) override;
    std::string GetCode() const override;
    tVoid SetCode(const std::string& strCode) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;
    std::string GetValueName() const override;
    tVoid SetValueName(const std::string& strValueName) override;

    /// The name; "Unnamed_ValidationElement" when it is empty or unbound.
    std::string GetObjectName() override;
    tVoid* GetData() override;
    /// Binds another record (not owned), then Dirty.
    tVoid SetData(tVoid* pData) override;

private:
    class cValidationElementModelPrivate;
    vexo_util::d_ptr<cValidationElementModel, cValidationElementModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_MODEL_VALIDATIONELEMENT_MODEL_H
