// cBoundElementModel: what every element model over a generated binding
// element shares. It is a view onto one element of a document that its
// repository owns (never freed here), named by the interface's GetName or,
// when that is empty or no element is bound, by "Unnamed_<Kind>". Its
// indexed properties come from the interface's static GetPropertyTable (the
// rules of cIndexedProperties); their errors carry the model's own source
// file and the operation's name.
//
// Unbound (after its list removed it, or SetData(nullptr)) a model reads
// empty values through ReadText and ReadValue and its writes change
// nothing: nothing reads or writes through null.
//
//   class cVariableModel : public ant::cBoundElementModel<IVariableModel,
//   vexo::xsd::system::Variable>
//   {
//       std::string GetName() const override { return ReadText(&Variable::getName); }
//   };
#ifndef VEXOXMLBINDING_COMMON_BOUND_ELEMENT_MODEL_H
#define VEXOXMLBINDING_COMMON_BOUND_ELEMENT_MODEL_H

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TInterface, typename TElement>
class cBoundElementModel : public cBaseModel, public virtual TInterface
{
public:
    std::string GetObjectName() override
    {
        if (m_pElement != nullptr)
        {
            const std::string strName = this->GetName();
            if (!strName.empty())
            {
                return strName;
            }
        }
        return std::string("Unnamed_") + m_strKind;
    }

    tVoid* GetData() override { return m_pElement; }

    /// Binds another element (null unbinds); Rebound lets the model follow
    /// with its own children, then the model is marked dirty.
    tVoid SetData(tVoid* pData) override
    {
        TElement* pOld = m_pElement;
        m_pElement = static_cast<TElement*>(pData);
        Rebound(pOld, m_pElement);
        Dirty();
    }

    tResult GetProperty(tUInt32 ui32Index, vexo_util::cVariant& oValue) const override
    {
        return Located(TInterface::GetPropertyTable().Get(*this, ui32Index, oValue), __LINE__,
                       "GetProperty");
    }

    tVoid GetPropertiesMeta(const IModel::tPropertyMetaCallback& fnCallback) const override
    {
        TInterface::GetPropertyTable().Meta(fnCallback);
    }

    tResult SetProperty(tUInt32 ui32Index, const vexo_util::cVariant& oValue) override
    {
        return Located(TInterface::GetPropertyTable().Set(*this, ui32Index, oValue), __LINE__,
                       "SetProperty");
    }

    tUInt32 CountProperties() const override { return TInterface::GetPropertyTable().Count(); }

    std::string GetMetaType() const override { return TInterface::GetMetaTypeStatic(); }

protected:
    /**
     * @param strKind   the model's kind in its substitute name ("Service")
     * @param strSource the source file its property errors name (__FILE__)
     */
    cBoundElementModel(tVoid* pElement, IModel* pParent,
                       const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                       const tChar* strSource)
        : cBaseModel(pParent, pRepository), m_pElement(static_cast<TElement*>(pElement)),
          m_strKind(strKind), m_strSource(strSource)
    {
    }

    ~cBoundElementModel() override = default;

    TElement* Element() const { return m_pElement; }

    /// Called by SetData between the rebinding and Dirty.
    virtual tVoid Rebound(TElement* /*pOld*/, TElement* /*pNew*/) {}

    /// A text member of the bound element; empty when unbound.
    template <typename TText>
    std::string ReadText(const TText& (TElement::*fnGet)() const) const
    {
        return m_pElement != nullptr ? std::string((m_pElement->*fnGet)()) : std::string();
    }

    /// Any other member by value; a value-initialised one when unbound.
    template <typename TValue>
    TValue ReadValue(const TValue& (TElement::*fnGet)() const) const
    {
        return m_pElement != nullptr ? TValue((m_pElement->*fnGet)()) : TValue();
    }

    /// An optional member's value; a value-initialised one when unbound or
    /// absent.
    template <typename TValue, typename TOptional>
    TValue ReadOptional(const TOptional& (TElement::*fnGet)() const) const
    {
        if (m_pElement == nullptr || !(m_pElement->*fnGet)().present())
        {
            return TValue();
        }
        return TValue((m_pElement->*fnGet)().get());
    }

    /// Writes a member of the bound element (nothing when unbound), then
    /// marks the model dirty. An optional member is written by naming its
    /// type: Write<X::shortcut_type>(&X::setShortcut, strText) creates it.
    template <typename TMember, typename TValue>
    tVoid Write(tVoid (TElement::*fnSet)(const TMember&), const TValue& oValue)
    {
        if (m_pElement != nullptr)
        {
            (m_pElement->*fnSet)(TMember(oValue));
        }
        Dirty();
    }

private:
    tResult Located(const tResult& oResult, tInt32 nLine, const tChar* strFunction) const
    {
        if (!oResult.IsFailed())
        {
            return oResult;
        }
        return tResult(oResult.GetErrorCode().value, oResult.GetDescription(), nLine, m_strSource,
                       strFunction);
    }

    TElement* m_pElement;
    /// Both literals: the substitute name is made when it is asked for.
    const tChar* m_strKind;
    const tChar* m_strSource;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_BOUND_ELEMENT_MODEL_H
