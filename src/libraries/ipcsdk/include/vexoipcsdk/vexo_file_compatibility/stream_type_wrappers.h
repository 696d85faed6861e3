// Streaming stream types as the file layer's property stream types:
//
//     cPropertyStreamTypeWriteWrapper oWrite(*pType);     // for a writer
//     cPropertyStreamTypeReadWrapper oRead;               // for a deserializer
//     deserializers.Deserialize(strId, oInput, oRead);
//     object_ptr<IStreamType> pType = oRead.GetVEXOStreamType();
//
// Property names are paths, their parts joined by "/". Failures are
// std::runtime_error with a fixed text.
#ifndef VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_STREAM_TYPE_WRAPPERS_H
#define VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_STREAM_TYPE_WRAPPERS_H

#include <vexo_file/property_stream_type.h>
#include <vexo_file/stream_item.h>

#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>

#include <vexo_dava/object_ptr.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace vexo
{
namespace vexo_file_compatibility
{

/// A streaming stream type (not owned; it outlives the wrapper) seen by a
/// stream-type serializer. Every value is reported as "cString".
class cPropertyStreamTypeWriteWrapper : public vexo_file::PropertyStreamType,
                                        public vexo_file::StreamType
{
public:
    /// "Unable to aquire properties of stream type" without a configuration.
    explicit cPropertyStreamTypeWriteWrapper(const streaming::ant::IStreamType& i_oStreamType);
    ~cPropertyStreamTypeWriteWrapper() override;

    cPropertyStreamTypeWriteWrapper(const cPropertyStreamTypeWriteWrapper&) = delete;
    cPropertyStreamTypeWriteWrapper& operator=(const cPropertyStreamTypeWriteWrapper&) = delete;

    /// "SetMetaType is not supported".
    void setMetaType(const std::string& i_strName) override;
    /// "SetProperty is not supported".
    void setProperty(const std::string& i_strName, const std::string& i_strType,
                     const std::string& i_strValue) override;
    std::string getMetaType() const override;
    /// ("cString", the value's text) of a property of the top level;
    /// "no such property: " + name otherwise.
    std::pair<std::string, std::string> getProperty(const std::string& i_strName) const override;
    /// Depth first, each property before its sub-properties, nested ones
    /// under their full path.
    void iterateProperties(const PropertyCallback& i_fnCallback) const override;

private:
    const streaming::ant::IStreamType& m_oStreamType;
    dava::ant::object_ptr<const base::ant::IProperties> m_pConfig;
};

/**
 * Collects a stream type as a deserializer fills it and builds a streaming
 * stream type from it. Paths of more than s_nMaxPropertyPathLevels levels
 * (ipc_limits.h) or with an empty part are refused, and every walk of the
 * tree runs without recursion, whatever arrives.
 */
class cPropertyStreamTypeReadWrapper : public vexo_file::StreamType,
                                       public vexo_file::PropertyStreamType
{
public:
    /// One node of the property tree; the root has neither value nor type.
    class cPropertyCache
    {
    public:
        cPropertyCache();
        ~cPropertyCache();
        cPropertyCache(cPropertyCache&&) noexcept;
        cPropertyCache& operator=(cPropertyCache&&) noexcept;
        cPropertyCache(const cPropertyCache&) = delete;
        cPropertyCache& operator=(const cPropertyCache&) = delete;

        /// Sets value and type of the node that @p i_strName names below
        /// this one, creating the nodes on the way; nodes passed keep their
        /// own value and type. A refused path changes nothing.
        void Store(const std::string& i_strName, const std::string& i_strType,
                   const std::string& i_strValue);
        /// (type, value) of the node the path names; "no property with name "
        /// and the part of the path still to follow where a node is missing.
        std::pair<std::string, std::string> Get(const std::string& i_strName) const;
        /// Every node below this one, each before its children, children in
        /// the map's order, names as paths behind @p i_strPrefix.
        void Iterate(const vexo_file::PropertyStreamType::PropertyCallback& i_fnCallback,
                     const std::string& i_strPrefix) const;
        /// Every node below this one as a string property of the same place
        /// in @p o_oProperties; the stored type names are not applied.
        void CopySubPropertiesTo(base::ant::cPropertiesBase& o_oProperties) const;

    private:
        using tChildren = std::unordered_map<std::string, cPropertyCache>;

        std::string m_strValue;
        std::string m_strType;
        /// Made at the first child stored.
        std::unique_ptr<tChildren> m_pChildren;
    };

    cPropertyStreamTypeReadWrapper();
    ~cPropertyStreamTypeReadWrapper() override;

    cPropertyStreamTypeReadWrapper(const cPropertyStreamTypeReadWrapper&) = delete;
    cPropertyStreamTypeReadWrapper& operator=(const cPropertyStreamTypeReadWrapper&) = delete;

    void setMetaType(const std::string& i_strName) override;
    /// The refusals of cPropertyCache::Store.
    void setProperty(const std::string& i_strName, const std::string& i_strType,
                     const std::string& i_strValue) override;
    std::string getMetaType() const override;
    std::pair<std::string, std::string> getProperty(const std::string& i_strName) const override;
    void iterateProperties(const PropertyCallback& i_fnCallback) const override;

    /// A new streaming stream type of the stored meta type name holding the
    /// stored tree as string properties.
    dava::ant::object_ptr<streaming::ant::IStreamType> GetVEXOStreamType() const;

private:
    std::string m_strMetaType;
    cPropertyCache m_oProperties;
};

} // namespace vexo_file_compatibility
} // namespace vexo

#endif // VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_STREAM_TYPE_WRAPPERS_H
