// The entry point of the codec: one struct of a description, given as an
// object or as a struct name and a DDL text, laid out once and shared with
// every decoder the factory makes.
//
// A factory owns no description: the one it parses from a text lives only
// while it is constructed. A factory that could not be built still answers
// every query over an empty layout (no elements, sizes 0), and its decoders
// report ERR_NOT_INITIALIZED. Its layout is only read, so decoders may be
// made through one factory on many threads at once.
#ifndef DDL_CODEC_CODEC_FACTORY_H
#define DDL_CODEC_CODEC_FACTORY_H

#include <ddl/codec/codec.h>
#include <ddl/codec/struct_layout.h>

#include <cstddef>
#include <memory>

namespace ddl
{

class DDLComplex;
class DDLDescription;

class CodecFactory
{
public:
    /// An empty layout; ERR_NOT_INITIALIZED.
    CodecFactory();
    /// The struct of that name in the DDL text (see getDDL). The result
    /// carries the importer's or the layout's text; a missing struct gives
    /// ERR_NOT_FOUND with "Unable to find definitions for struct <name>".
    CodecFactory(const char* struct_name, const char* ddl);
    /// The layout of that struct; ERR_POINTER for null.
    explicit CodecFactory(const DDLComplex* type);
    CodecFactory(const CodecFactory&) = default;
    CodecFactory& operator=(const CodecFactory&) = default;
    /// Leaves other with its layout shared, never without one.
    CodecFactory(CodecFactory&& other) noexcept;
    /// Takes other's layout (other keeps this one's) and copies its result.
    CodecFactory& operator=(CodecFactory&& other) noexcept;

    Result isValid() const { return _result; }
    size_t getStaticElementCount() const;
    /// ERR_INVALID_INDEX, element untouched, past the end.
    Result getStaticElement(size_t index, const StructElement*& element) const;
    size_t getStaticBufferSize(DataRepresentation representation = deserialized) const;
    /// A decoder over that buffer; it computes its dynamic elements.
    Decoder makeDecoderFor(const void* data, size_t data_size,
                           DataRepresentation representation = deserialized) const;

private:
    std::shared_ptr<const StructLayout> _layout;
    Result _result;
};

/// Imports a DDL text against a default description of version 4.1 (basic
/// checks on, sorted). Failures are also recorded as the last DDL error with
/// the importer's text and leave out empty; so is a text whose names stay
/// unresolved (ERR_UNKNOWN, "There are undefined types/structs in this
/// description."), since such elements would point at objects of the
/// importer. Elements of the description may point at the shared
/// predefined definitions.
Result getDDL(const char* ddl, std::unique_ptr<DDLDescription>& description);

} // namespace ddl

#endif // DDL_CODEC_CODEC_FACTORY_H
