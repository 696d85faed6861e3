// The identity that the single-child and reference properties share: a
// fixed name (their object name, chosen by the owner), no document element
// of their own, and the owner as their parent for good (until the owner
// dies and clears the link).
#ifndef VEXOMODEL_MODEL_TEMPLATES_NAMED_CHILD_MODEL_H
#define VEXOMODEL_MODEL_TEMPLATES_NAMED_CHILD_MODEL_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/interned_name.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

class cNamedChildModel : public cBaseModel
{
public:
    std::string GetObjectName() override
    {
        return *m_pName;
    }

    /// Always null.
    tVoid* GetData() override
    {
        return nullptr;
    }

    tVoid SetData(tVoid* /*pData*/) override {}

    /// The parent stays the owner.
    tVoid SetParent(IModel* /*pParent*/) override {}

protected:
    cNamedChildModel(const std::string& strName, cBaseModel* pOwner)
        : cBaseModel(pOwner), m_pName(&InternName(strName))
    {
    }

    ~cNamedChildModel() override = default;

private:
    /// One copy per distinct name, shared by all children (InternName).
    const std::string* m_pName;
};

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_NAMED_CHILD_MODEL_H
