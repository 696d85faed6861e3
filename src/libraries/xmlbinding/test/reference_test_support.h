// What the tests of model references share: the reference children of a
// model, one by name, an owner's setter and getter of one reference as
// functions over IModel, and models over elements of their own.
#ifndef VEXOXMLBINDING_TEST_REFERENCE_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_REFERENCE_TEST_SUPPORT_H

#include <vexoxmlbinding.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// The reference children of @p oModel, in order.
inline std::vector<std::shared_ptr<IModel>> References(IModel& oModel)
{
    std::vector<std::shared_ptr<IModel>> vecReferences;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            if (pChild->IsReferenceProperty())
            {
                vecReferences.push_back(pChild);
            }
            return tResult();
        },
        true);
    return vecReferences;
}

inline std::shared_ptr<ant::IRefModelProperty> ReferenceNamed(IModel& oModel, const std::string& strName)
{
    for (const std::shared_ptr<IModel>& pReference : References(oModel))
    {
        if (pReference->GetObjectName() == strName)
        {
            return std::dynamic_pointer_cast<ant::IRefModelProperty>(pReference);
        }
    }
    return nullptr;
}

/// Links and reads one reference of an owner through interface I.
struct tAccess
{
    std::function<std::shared_ptr<IModel>()> fnMakeTarget;
    std::function<tVoid(IModel&, const std::shared_ptr<IModel>&)> fnSet;
    std::function<std::shared_ptr<IModel>(IModel&)> fnGet;
};

template <typename I, typename TTarget, typename TMade>
tAccess Access(tVoid (I::*fnSet)(const std::shared_ptr<TTarget>&),
               std::shared_ptr<TTarget> (I::*fnGet)() const,
               std::function<std::shared_ptr<TMade>()> fnMake)
{
    return {[fnMake]() -> std::shared_ptr<IModel> { return fnMake(); },
            [fnSet](IModel& oOwner, const std::shared_ptr<IModel>& pTarget)
            { (dynamic_cast<I&>(oOwner).*fnSet)(std::dynamic_pointer_cast<TTarget>(pTarget)); },
            [fnGet](IModel& oOwner) -> std::shared_ptr<IModel>
            { return std::dynamic_pointer_cast<IModel>((dynamic_cast<I&>(oOwner).*fnGet)()); }};
}

/// A model over an element of its own.
template <typename TModel, typename THelper>
std::shared_ptr<TModel> NewOwned()
{
    struct tOwned
    {
        decltype(THelper::CreateEmptyDataObject()) oElement = THelper::CreateEmptyDataObject();
        TModel oModel{&oElement};
    };
    const auto pOwned = std::make_shared<tOwned>();
    return std::shared_ptr<TModel>(pOwned, &pOwned->oModel);
}

template <typename TModel, typename THelper>
std::function<std::shared_ptr<TModel>()> Owned(const std::string& strName)
{
    return [strName]()
    {
        auto pModel = NewOwned<TModel, THelper>();
        pModel->SetName(strName);
        return pModel;
    };
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_REFERENCE_TEST_SUPPORT_H
