// Element models over the child-list test schema ("vexo/xsd/childlisttest"),
// generated at build time:
//
//   <owner xmlns="vexo/xsd/childlisttest" name="o">
//     <file_version><major>1</major><minor>0</minor></file_version>
//     <items><item name="a"><sub name="x"/></item></items>
//     <spares/>
//   </owner>
//
// The owner holds the named lists "items" and "spares" over the item
// sequences of its two containers, and each item the named list "subs" over
// its sub elements. Items are validateable: each keeps its validation
// protocol in the reference "validation_protocol". A model is named by its attribute "name"; unnamed ones
// answer the substitute name of their kind ("owner", "item", "sub").
//
// The element models keep the detach contract of the child lists:
// SetData(nullptr) unbinds a model and its own nested lists (which detach
// their models in turn), so no list stays on a destroyed sequence; binding a
// model to another element rebinds its nested lists, binding it to the same
// one only marks it dirty.
#ifndef VEXOMODEL_TESTING_CHILDLIST_TEST_MODELS_H
#define VEXOMODEL_TESTING_CHILDLIST_TEST_MODELS_H

#include <vexomodel.h>

#include <vexomodel_testing/childlist_test.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdtest = vexo::xsd::childlisttest;

typedef ::xsd::cxx::tree::sequence<xsdtest::Item> tItemSequence;
typedef ::xsd::cxx::tree::sequence<xsdtest::Sub> tSubSequence;

/// The namespace of the child-list test documents.
extern const char* const g_strChildListNamespace;

class ITestNamedModel : public virtual IModel
{
public:
    /// The attribute "name"; empty when it is missing or the model unbound.
    virtual std::string GetName() = 0;
    /// Writes the attribute; nothing on an unbound model.
    virtual tVoid SetName(const std::string& strName) = 0;

protected:
    ~ITestNamedModel() = default;
};

class ITestSubModel : public virtual ITestNamedModel
{
public:
    static std::string GetMetaTypeStatic();

protected:
    ~ITestSubModel() = default;
};

class ITestItemModel : public virtual ITestNamedModel
{
public:
    static std::string GetMetaTypeStatic();
    virtual std::shared_ptr<ant::IEventObjectList<ITestSubModel>> GetSubs() = 0;

protected:
    ~ITestItemModel() = default;
};

class ITestOwnerModel : public virtual IModel
{
public:
    static std::string GetMetaTypeStatic();
    virtual std::shared_ptr<ant::IEventObjectList<ITestItemModel>> GetItems() = 0;
    virtual std::shared_ptr<ant::IEventObjectList<ITestItemModel>> GetSpares() = 0;

protected:
    ~ITestOwnerModel() = default;
};

/// What the item and sub models share: the element, its attribute "name"
/// and the substitute name of their kind.
template <typename TElement, typename TInterface>
class cTestNamedModel : public ant::cBaseModel, public virtual TInterface
{
public:
    cTestNamedModel(TElement* pElement, IModel* pParent, const char* strSubstitute)
        : ant::cBaseModel(pParent, std::weak_ptr<IModelRepository>()), m_pElement(pElement),
          m_strSubstitute(strSubstitute)
    {
    }

    std::string GetObjectName() override
    {
        const std::string strName = GetName();
        return strName.empty() ? m_strSubstitute : strName;
    }

    tVoid* GetData() override
    {
        return m_pElement;
    }

    std::string GetMetaType() const override
    {
        return TInterface::GetMetaTypeStatic();
    }

    std::string GetName() override
    {
        return m_pElement != nullptr && m_pElement->name().present() ? std::string(m_pElement->name().get())
                                                                     : std::string();
    }

    tVoid SetName(const std::string& strName) override
    {
        if (m_pElement != nullptr)
        {
            m_pElement->name(strName);
            Dirty();
        }
    }

protected:
    ~cTestNamedModel() = default;

    TElement* m_pElement;

private:
    std::string m_strSubstitute;
};

class cTestSubModel final : public cTestNamedModel<xsdtest::Sub, ITestSubModel>
{
public:
    cTestSubModel(xsdtest::Sub* pElement, IModel* pParent);

    tVoid SetData(tVoid* pData) override;
};

class cTestItemModel final : public cTestNamedModel<xsdtest::Item, ITestItemModel>,
                             public virtual validation::IValidateableModel
{
public:
    typedef ant::cWrapperModelPropertyList<xsdtest::Sub, ITestSubModel> tSubList;

    cTestItemModel(xsdtest::Item* pElement, IModel* pParent);

    tVoid SetData(tVoid* pData) override;
    std::shared_ptr<ant::IEventObjectList<ITestSubModel>> GetSubs() override;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override;
    /// The reference's Set, then Dirty.
    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override;

private:
    std::shared_ptr<tSubList> m_pSubs;
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

class cTestOwnerModel final : public ant::cBaseModel, public virtual ITestOwnerModel
{
public:
    typedef ant::cWrapperModelPropertyList<xsdtest::Item, ITestItemModel> tItemList;

    /// The root over @p pDocument, which it keeps alive.
    cTestOwnerModel(const std::shared_ptr<xsdtest::Owner>& pDocument,
                    const std::weak_ptr<IModelRepository>& pRepository);

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    std::string GetMetaType() const override;
    std::shared_ptr<ant::IEventObjectList<ITestItemModel>> GetItems() override;
    std::shared_ptr<ant::IEventObjectList<ITestItemModel>> GetSpares() override;

    /// The factory and creator of the item lists, for tests that build
    /// lists of their own.
    static std::shared_ptr<ITestItemModel> MakeItem(xsdtest::Item& oElement, IModel* pParent);
    static xsdtest::Item MakeEmptyItem();

private:
    std::shared_ptr<xsdtest::Owner> m_pDocument;
    xsdtest::Owner* m_pElement;
    std::shared_ptr<tItemList> m_pItems;
    std::shared_ptr<tItemList> m_pSpares;
};

/// A file of the test kind; its root is a cTestOwnerModel.
class cTestOwnerRepository : public ant::cBaseModelRepository
{
public:
    /// @retval ERR_POINTER no root, or an unbound one
    /// @retval ERR_FAILED  the binding could not write the document
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_FAILED the file is no well-formed owner document
    tResult LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot) override;
    /// An unnamed owner with file version 1.0 and two empty lists.
    std::shared_ptr<IModel> CreateEmptyModel() override;
};

/**
 * The owner document of @p strText (parsed with the model's DOM parser).
 * @throw tResult ERR_FAILED with the parser's or the binding's message
 */
std::shared_ptr<xsdtest::Owner> ParseOwnerDocument(const std::string& strText);
/// The text that the binding writes for @p oOwner.
std::string WriteOwnerDocument(const xsdtest::Owner& oOwner);
/// An owner document named @p strName with @p strItems inside "items" and
/// @p strSpares inside "spares".
std::string OwnerDocumentText(const std::string& strName, const std::string& strItems,
                              const std::string& strSpares = "");

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TESTING_CHILDLIST_TEST_MODELS_H
