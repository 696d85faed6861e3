// The merge handlers of the generator, which fold a hand-written plug-in
// description into the generated one (registered in this order):
//   cPropertyMerge      property descriptions and their value lists;
//   cDependencyMerge    the root with its metadata, platform dependencies
//                       and libraries;
//   cEditorDescription  editor descriptions of filters, streaming sources
//                       and streaming sinks.
// Each first copies the properties that the generated node still holds at
// their defaults; list entries are then added as described per handler.
#ifndef PLUGIN_DESCRIPTION_GENERATOR_DESCRIPTION_MERGE_H
#define PLUGIN_DESCRIPTION_GENERATOR_DESCRIPTION_MERGE_H

#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/modelmerger.h>

#include <memory>

namespace plugin_description_generator
{

/// Appends every value-list entry of the source to the target's list, also
/// where the target has one of the same name.
class cPropertyMerge final
    : public vexo::model::devil::base_model_merge_handler<vexo::model::IPropertyDescriptionModel>
{
public:
    virtual ~cPropertyMerge() = default;
    using base_model_merge_handler::Merge;
    tResult Merge(const std::shared_ptr<vexo::model::IPropertyDescriptionModel>& pSource,
                  const std::shared_ptr<vexo::model::IPropertyDescriptionModel>& pTarget) override;
};

/// Finds or creates each platform dependency of the source by name, and in
/// it each library by name; the source's library URL always replaces the
/// target's.
class cDependencyMerge final
    : public vexo::model::devil::base_model_merge_handler<vexo::model::IPlugindescriptionModel>
{
public:
    virtual ~cDependencyMerge() = default;
    using base_model_merge_handler::Merge;
    tResult Merge(const std::shared_ptr<vexo::model::IPlugindescriptionModel>& pSource,
                  const std::shared_ptr<vexo::model::IPlugindescriptionModel>& pTarget) override;
};

/// Finds or creates each editor description of the source by name and
/// copies its properties over the target's defaults.
class cEditorDescription final
    : public vexo::model::devil::base_model_merge_handler<vexo::model::IGraphObjectDescriptionModel>
{
public:
    virtual ~cEditorDescription() = default;
    using base_model_merge_handler::Merge;
    tResult
    Merge(const std::shared_ptr<vexo::model::IGraphObjectDescriptionModel>& pSource,
          const std::shared_ptr<vexo::model::IGraphObjectDescriptionModel>& pTarget) override;

    tResult Copy(const std::shared_ptr<vexo::model::IGraphObjectDescriptionModel>& pTarget,
                 const std::shared_ptr<vexo::model::IEditorDescriptionModel>& pSource);
};

/// A merger with the three handlers in their order.
std::unique_ptr<vexo::model::devil::cModelMerger> make_description_merger();

} // namespace plugin_description_generator

#endif // PLUGIN_DESCRIPTION_GENERATOR_DESCRIPTION_MERGE_H
