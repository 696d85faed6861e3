// cComponentDescriptionModel<I, X>: what the five component description
// models share. Named by the element's name (the class identifier); its
// children are the list "versions", the lists "provided_interfaces",
// "required_interfaces", "required_optional_interfaces" and
// "editor_descriptions", the single child "property_set_description" and,
// for graph objects, "pin_set_description". A service makes them in the
// order versions, interfaces, property set, editors; the others in the
// order versions, property set, (pin set,) editors, interfaces. Absent
// optional containers are made present first. Bound to another element the
// model rebinds all of them; unbound it empties and unbinds them. Its
// references follow: "validation_protocol" (not on graph objects),
// "plugindescription" and "otherBuildType", all weak.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_COMPONENT_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_COMPONENT_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/element_children.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model_helper.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>
#include <string>
#include <type_traits>

namespace vexo
{
namespace model
{
namespace ant
{

/// The base of a component model: with the reference "validation_protocol"
/// when its interface is validateable.
template <typename I, typename X>
using tComponentModelBase =
    typename std::conditional<std::is_base_of<validation::IValidateableModel, I>::value,
                              cValidationReferenceModel<cBoundElementModel<I, X>>,
                              cBoundElementModel<I, X>>::type;

// Maps one component element of type X onto the interface I. Plain fields go through member
// function pointers of the element class, while containers and sub-elements become child
// properties. The constructor finds the sources of these children with static helpers, and Rebound
// runs the same helpers on the new element, so both paths agree. Children exchanged by a setter
// pass through m_oReleased, which the next change of element unbinds. Differences between
// component kinds are settled at compile time by three flags.
template <typename I, typename X>
class cComponentDescriptionModel : public tComponentModelBase<I, X>
{
    typedef tComponentModelBase<I, X> tBase;
    typedef vexo::xsd::plugindescription::Service_description tService;
    typedef vexo::xsd::plugindescription::Graph_object_description tGraphObject;
    typedef vexo::xsd::plugindescription::Interface_description tInterface;
    typedef vexo::xsd::plugindescription::Editor_description tEditor;
    typedef vexo::xsd::plugindescription::Version tVersion;
    static constexpr bool s_bService = std::is_same<X, tService>::value;
    static constexpr bool s_bPins = std::is_same<X, tGraphObject>::value;
    static constexpr bool s_bValidateable =
        std::is_base_of<validation::IValidateableModel, I>::value;

public:
    // The first argument is the element type stored in the document, the second the model
    // interface that callers see for it.
    typedef cWrapperModelPropertyList<tInterface, IInterfaceDescriptionModel> tInterfaceList;
    typedef cWrapperModelPropertyList<tEditor, IEditorDescriptionModel> tEditorList;
    typedef cWrapperModelPropertyList<tVersion, IVersionModel> tVersionList;

    std::string GetName() const override { return this->ReadText(&X::getName); }
    tVoid SetName(const std::string& strName) override { this->Write(&X::setName, strName); }
    std::string GetLabel() const override { return this->ReadText(&X::getLabel); }
    tVoid SetLabel(const std::string& strLabel) override { this->Write(&X::setLabel, strLabel); }
    std::string GetDescription() const override { return this->ReadText(&X::getDescription); }
    tVoid SetDescription(const std::string& strDescription) override
    {
        this->Write(&X::setDescription, strDescription);
    }
    std::string GetHelpLink() const override
    {
        return this->template ReadOptional<std::string>(&X::getHelp_link);
    }
    tVoid SetHelpLink(const std::string& strHelpLink) override
    {
        this->template Write<typename X::help_link_type>(&X::setHelp_link, strHelpLink);
    }

    std::shared_ptr<IEventObjectList<IVersionModel>> GetVersions() const override
    {
        // The list object is made once in the constructor and survives rebinding: Rebound
        // exchanges its source, so a pointer a caller keeps follows the model to its new element.
        return m_pVersions;
    }
    std::shared_ptr<IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const override
    {
        return m_pProvided;
    }
    std::shared_ptr<IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const override
    {
        return m_pRequired;
    }
    std::shared_ptr<IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const override
    {
        return m_pRequiredOptional;
    }
    std::shared_ptr<IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const override
    {
        return m_pEditors;
    }
    std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const override
    {
        return m_pPropertySet->Get();
    }
    tVoid SetPropertySetDescription(
        const std::shared_ptr<IPropertySetDescriptionModel>& pPropertySet) override
    {
        // Goes through m_oReleased instead of setting the property directly, so that Rebound can
        // still reach a child given up here. The address passed is that of the current property
        // set element, or null while the model is unbound.
        m_oReleased.Replace(*m_pPropertySet, pPropertySet, PropertySetOf(this->Element()));
        // Runs without comparing old and new, so setting the same model again also marks this one
        // dirty.
        this->Dirty();
    }

    // The reference does not keep its target alive, so callers should expect an empty result once
    // the description model is gone.
    std::shared_ptr<IPlugindescriptionModel> GetPlugindescription() const override
    {
        return m_pPlugindescription->Get();
    }
    tVoid
    SetPlugindescription(const std::shared_ptr<IPlugindescriptionModel>& pPlugindescription) override
    {
        m_pPlugindescription->Set(pPlugindescription);
        this->Dirty();
    }
    // The counterpart has the same interface I, so a service can refer to another service model
    // but not to a graph object.
    std::shared_ptr<I> GetOtherBuildType() const override { return m_pOtherBuildType->Get(); }
    tVoid SetOtherBuildType(const std::shared_ptr<I>& pOther) override
    {
        m_pOtherBuildType->Set(pOther);
        this->Dirty();
    }

protected:
    cComponentDescriptionModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository,
                               const tChar* strKind, const tChar* strSource)
        : tBase(pElement, pParent, pRepository, strKind, strSource)
    {
        // Read once after the base is constructed and handed to the helpers below. It may be null,
        // in which case they yield null sources and the children are still created.
        X* pBound = this->Element();
        // MakeElementModel wraps an element that exists in the sequence; CreateEmptyDataObject
        // supplies the one that a newly created entry starts from.
        m_pVersions = std::make_shared<tVersionList>("versions", this, Versions(pBound),
                                                     &MakeElementModel<cVersionModel, tVersion>,
                                                     &cVersionModelHelper::CreateEmptyDataObject);
        // One branch is compiled per element type. In the second, MakePinSet has no effect unless
        // X is a graph object, so the call needs no condition of its own.
        if constexpr (s_bService)
        {
            MakeInterfaceLists(pBound);
            MakePropertySet(pBound);
            MakeEditors(pBound);
        }
        else
        {
            MakePropertySet(pBound);
            MakePinSet(pBound);
            MakeEditors(pBound);
            MakeInterfaceLists(pBound);
        }
        if constexpr (s_bValidateable)
        {
            this->MakeValidationProtocol();
        }
        m_pPlugindescription =
            std::make_shared<cRefModelProperty<IPlugindescriptionModel>>("plugindescription", this);
        m_pOtherBuildType = std::make_shared<cRefModelProperty<I>>("otherBuildType", this);
    }

    ~cComponentDescriptionModel() override = default;

    /// "pin_set_description" of a graph object; empty for the others.
    std::shared_ptr<IPinSetDescriptionModel> PinSet() const
    {
        // The property exists just for graph objects, so the test also covers component kinds that
        // never get one.
        return m_pPinSet ? m_pPinSet->Get() : nullptr;
    }

    /// Holds @p pPinSet as "pin_set_description" of a graph object.
    tVoid ReplacePinSet(const std::shared_ptr<IPinSetDescriptionModel>& pPinSet)
    {
        // Without a pin set property the argument is dropped, yet the model is still marked dirty
        // below.
        if (m_pPinSet)
        {
            m_oReleased.Replace(*m_pPinSet, pPinSet, PinSetOf(this->Element()));
        }
        this->Dirty();
    }

private:
    /// A required container as it is; an optional one made present first.
    template <typename C>
    static C& Present(C& oContainer)
    {
        return oContainer;
    }
    // An optional container matches both overloads; partial ordering prefers this one as the more
    // specialised, so callers need not know which kind the schema gives them.
    template <typename C>
    static C& Present(::xsd::cxx::tree::optional<C>& oContainer)
    {
        // An absent container is filled with a default-constructed one, so that there is a
        // sequence to point at. Merely binding a model can therefore add empty containers to the
        // element tree. The returned reference is to the object held inside the optional, not to a
        // temporary.
        if (!oContainer.present())
        {
            oContainer.set(C());
        }
        return oContainer.get();
    }

    static std::shared_ptr<ICollection<tVersion>> Versions(X* pElement)
    {
        // Passes the address of the sequence inside the element, so the list works on the
        // document's own data and the element must outlive that binding. A null element becomes a
        // null sequence.
        return SequenceOf<tVersion>(pElement ? &pElement->getVersions().getVersion() : nullptr);
    }
    static std::shared_ptr<ICollection<tInterface>> Provided(X* pElement)
    {
        // If provided_interfaces is absent, Present first inserts an empty container and the list
        // then starts with zero entries. With a null element nothing is inserted.
        return SequenceOf<tInterface>(
            pElement ? &Present(pElement->getProvided_interfaces()).getInterface_description()
                     : nullptr);
    }
    static std::shared_ptr<ICollection<tInterface>> Required(X* pElement)
    {
        return SequenceOf<tInterface>(
            pElement ? &Present(pElement->getRequired_interfaces()).getInterface_description()
                     : nullptr);
    }
    static std::shared_ptr<ICollection<tInterface>> RequiredOptional(X* pElement)
    {
        return SequenceOf<tInterface>(
            pElement
                ? &Present(pElement->getRequired_optional_interfaces()).getInterface_description()
                : nullptr);
    }
    static std::shared_ptr<ICollection<tEditor>> Editors(X* pElement)
    {
        return SequenceOf<tEditor>(
            pElement ? &Present(pElement->getEditor_descriptions()).getEditor_description()
                     : nullptr);
    }
    static tVoid* PropertySetOf(X* pElement)
    {
        // The property set is taken directly, without Present, because the getter yields the
        // sub-element itself and not an optional.
        return pElement ? &pElement->getProperty_set_description() : nullptr;
    }
    static tVoid* PinSetOf(X* pElement)
    {
        // The getter is named inside if constexpr because X need not have it; for element types
        // other than the graph object the branch is discarded and the result is null.
        if constexpr (s_bPins)
        {
            return pElement ? &pElement->getPin_set_description() : nullptr;
        }
        return nullptr;
    }

    tVoid MakeInterfaceLists(X* pBound)
    {
        // The three lists hold the same element type and differ just in name and source, so they
        // share one factory and one empty element.
        const auto fnMake = &MakeElementModel<cInterfaceDescriptionModel, tInterface>;
        const auto fnEmpty = &cInterfaceDescriptionModelHelper::CreateEmptyDataObject;
        m_pProvided = std::make_shared<tInterfaceList>("provided_interfaces", this,
                                                       Provided(pBound), fnMake, fnEmpty);
        m_pRequired = std::make_shared<tInterfaceList>("required_interfaces", this,
                                                       Required(pBound), fnMake, fnEmpty);
        m_pRequiredOptional = std::make_shared<tInterfaceList>(
            "required_optional_interfaces", this, RequiredOptional(pBound), fnMake, fnEmpty);
    }

    tVoid MakePropertySet(X* pBound)
    {
        // The child model is created even when the address is null, so the property has a model
        // from the start and Rebound can bind it later.
        m_pPropertySet = std::make_shared<cModelProperty<IPropertySetDescriptionModel>>(
            "property_set_description", this,
            std::make_shared<cPropertySetDescriptionModel>(PropertySetOf(pBound), this));
    }

    tVoid MakePinSet(X* pBound)
    {
        if constexpr (s_bPins)
        {
            m_pPinSet = std::make_shared<cModelProperty<IPinSetDescriptionModel>>(
                "pin_set_description", this,
                std::make_shared<cPinSetDescriptionModel>(PinSetOf(pBound), this));
        }
    }

    tVoid MakeEditors(X* pBound)
    {
        m_pEditors =
            std::make_shared<tEditorList>("editor_descriptions", this, Editors(pBound),
                                          &MakeElementModel<cEditorDescriptionModel, tEditor>,
                                          &cEditorDescriptionModelHelper::CreateEmptyDataObject);
    }

    tVoid Rebound(X* pOld, X* pNew) override
    {
        // With the same element the sources are still valid, so nothing is rebuilt and children
        // released earlier stay bound until a real change.
        if (pOld == pNew)
        {
            return;
        }
        // Children given up by a setter may still point into the old element, so they are cut
        // loose before the current ones move on.
        m_oReleased.Unbind();
        // A null pNew gives null sources, which empties the lists: a model showing two versions
        // shows none after being unbound. A non-null pNew may gain empty containers here, just as
        // in the constructor.
        m_pVersions->SetSource(Versions(pNew));
        m_pProvided->SetSource(Provided(pNew));
        m_pRequired->SetSource(Required(pNew));
        m_pRequiredOptional->SetSource(RequiredOptional(pNew));
        m_pEditors->SetSource(Editors(pNew));
        RebindChild(*m_pPropertySet, PropertySetOf(pNew));
        // Null for component kinds without pins, so the dereference has to be guarded; the
        // property set above is made for every X and needs no test.
        if (m_pPinSet)
        {
            RebindChild(*m_pPinSet, PinSetOf(pNew));
        }
    }

    std::shared_ptr<tVersionList> m_pVersions;
    std::shared_ptr<tInterfaceList> m_pProvided;
    std::shared_ptr<tInterfaceList> m_pRequired;
    std::shared_ptr<tInterfaceList> m_pRequiredOptional;
    std::shared_ptr<tEditorList> m_pEditors;
    std::shared_ptr<cModelProperty<IPropertySetDescriptionModel>> m_pPropertySet;
    // Stays null unless X is Graph_object_description.
    std::shared_ptr<cModelProperty<IPinSetDescriptionModel>> m_pPinSet;
    std::shared_ptr<cRefModelProperty<IPlugindescriptionModel>> m_pPlugindescription;
    std::shared_ptr<cRefModelProperty<I>> m_pOtherBuildType;
    // Declared last, so it is destroyed first, while the child properties above still exist.
    cReleasedChildren m_oReleased;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_COMPONENT_DESCRIPTION_MODEL_H
