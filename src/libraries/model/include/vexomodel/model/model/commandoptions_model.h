// The options of one transaction: the plain record CommandOptions and its
// model cCommandOptionsModel, with the indexed properties "Name",
// "Suppressvalidation", "Suppressreferencegeneration" and "CommandDomain".
// Suppressing validation lets a commit pass issues of reject type 2 (only 1
// and lower refuse it); suppressing reference generation skips the re-link
// before the commit check; the command domain is given to every command the
// manager runs with these options. No file holds options: a front end makes
// them per transaction, and BeginTransaction makes default ones.
//
//   auto pOptions = std::make_shared<cCommandOptionsModel>();
//   pOptions->SetCommandDomain("FILTERGRAPH_CONFIG");
//   auto pTransaction = pManager->BeginTransaction(pOptions, false, false, false);
#ifndef VEXOMODEL_MODEL_MODEL_COMMANDOPTIONS_MODEL_H
#define VEXOMODEL_MODEL_MODEL_COMMANDOPTIONS_MODEL_H

#include <vexomodel/model_essentials/indexed_properties.h>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class CommandOptions
{
public:
    std::string getName() const { return m_strName; }
    tVoid setName(const std::string& strName) { m_strName = strName; }
    tBool getSuppressvalidation() const { return m_bSuppressvalidation; }
    tVoid setSuppressvalidation(const tBool& bSuppress) { m_bSuppressvalidation = bSuppress; }
    tBool getSuppressreferencegeneration() const { return m_bSuppressreferencegeneration; }
    tVoid setSuppressreferencegeneration(const tBool& bSuppress) { m_bSuppressreferencegeneration = bSuppress; }
    std::string getCommandDomain() const { return m_strCommandDomain; }
    tVoid setCommandDomain(const std::string& strDomain) { m_strCommandDomain = strDomain; }

private:
    std::string m_strName;
    tBool m_bSuppressvalidation = false;
    tBool m_bSuppressreferencegeneration = false;
    std::string m_strCommandDomain;
};

class ICommandOptionsModel : public virtual IModel
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual tBool GetSuppressvalidation() const = 0;
    virtual tVoid SetSuppressvalidation(tBool bSuppress) = 0;
    virtual tBool GetSuppressreferencegeneration() const = 0;
    virtual tVoid SetSuppressreferencegeneration(tBool bSuppress) = 0;
    virtual std::string GetCommandDomain() const = 0;
    virtual tVoid SetCommandDomain(const std::string& strDomain) = 0;

    /// "Name", "Suppressvalidation", "Suppressreferencegeneration",
    /// "CommandDomain".
    static tVoid GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback);
    /// 4.
    static tUInt32 CountPropertiesStatic();
    /// "CommandOptions".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ICommandOptionsModel>& GetPropertyTable();

protected:
    ~ICommandOptionsModel() = default;
};

/**
 * A view onto a CommandOptions record, given (not owned) or its own. The
 * setters mark the model dirty and fire no event. Unbound, it reads as
 * default options and its setters change nothing.
 */
class cCommandOptionsModel : public ant::cIndexedPropertyModel<ICommandOptionsModel>
{
public:
    cCommandOptionsModel(tVoid* pData, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository);
    /// Owns new default options; @p strName is not applied.
    explicit cCommandOptionsModel(const std::string& strName = std::string(), IModel* pParent = nullptr);
    ~cCommandOptionsModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tBool GetSuppressvalidation() const override;
    tVoid SetSuppressvalidation(tBool bSuppress) override;
    tBool GetSuppressreferencegeneration() const override;
    tVoid SetSuppressreferencegeneration(tBool bSuppress) override;
    std::string GetCommandDomain() const override;
    tVoid SetCommandDomain(const std::string& strDomain) override;

    /// The name; "Unnamed_CommandOptions" when it is empty or unbound.
    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;

private:
    class cCommandOptionsModelPrivate;
    vexo_util::d_ptr<cCommandOptionsModel, cCommandOptionsModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_MODEL_COMMANDOPTIONS_MODEL_H
