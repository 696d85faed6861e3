// cSessionIncludeModel: one session that a session includes, known among
// the includes by its name; its url names the included session file.
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_INCLUDE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_INCLUDE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdsession/session.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// IModel is a virtual base, so an implementation that also reaches it by another virtual path
// still holds a single IModel.
class ISessionIncludeModel : public virtual IModel,
                             public ant::cPropertyStatics<ISessionIncludeModel>
{
public:
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Url", "Name".
    /// "session_include".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ISessionIncludeModel>& GetPropertyTable();

protected:
    // Protected, so nobody can delete an include through a pointer to this interface; holders
    // share it by std::shared_ptr instead.
    ~ISessionIncludeModel() = default;
};

// Declares no fields of its own and, unlike cSessionModel, no Rebound override, as it has no child
// models to move to another element.
class cSessionIncludeModel final
    : public ant::cBoundElementModel<ISessionIncludeModel, vexo::xsd::session::Session_include>
{
public:
    // The untyped pointer gets no compile-time check: pass a Session_include. The repository is
    // taken weakly, so this argument doesn't keep it alive.
    cSessionIncludeModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetUrl() const override;
    tVoid SetUrl(const std::string& strUrl) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_INCLUDE_MODEL_H
