// The four registries: which of two objects with one key is used, the
// fallback serializer, the older-format type ids and the failure texts.
#include <vexo_file/registries.h>
#include <vexo_file/sample_serializer_factory.h>

#include <vexo_file_test/test_samples.h>
#include <vexo_file_test/test_stream_type.h>
#include <vexo_file_test/test_streams.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace
{

using namespace vexo_file;
using vexo_file_test::ByteOutputStream;
using vexo_file_test::OpaqueStreamType;
using vexo_file_test::TestStreamType;

// Each test object writes or reports its tag, so a test sees which one ran.

class TaggedTypeSerializer : public StreamTypeSerializer
{
public:
    // The tag becomes the single byte that serialize() writes, so the written bytes alone show
    // which of several registered objects a registry picked.
    TaggedTypeSerializer(std::string meta_type, uint8_t tag) : _meta_type(std::move(meta_type)), _tag(tag) {}
    std::string getMetaType() const override
    {
        return _meta_type;
    }
    // Ignores the stream type and writes one byte. A test can therefore pass a type whose meta
    // type differs from the registered one, which is what the fallback cases do.
    void serialize(const StreamType&, OutputStream& stream) const override
    {
        stream << _tag;
    }

private:
    std::string _meta_type;
    uint8_t _tag;
};

// A serializer that also reports a type id in the older format.
// StreamTypeSerializers::getVexo2TypeId() is expected to return this id for the matching meta type
// and an empty string for plain serializers.
class TaggedVexo2TypeSerializer : public VEXO2StreamTypeSerializer
{
public:
    TaggedVexo2TypeSerializer(std::string meta_type, std::string type_id)
        : _meta_type(std::move(meta_type)), _type_id(std::move(type_id))
    {
    }
    std::string getMetaType() const override
    {
        return _meta_type;
    }
    std::string getTypeId() const override
    {
        return _type_id;
    }
    // Writes nothing on purpose: an empty byte vector then proves that this object ran, because
    // the tagged fallback would have left its byte in the stream.
    void serialize(const StreamType&, OutputStream&) const override {}

private:
    std::string _meta_type;
    std::string _type_id;
};

// The registry is asked by id, but the product of a call is a filled type, not an object. So the
// tag goes into the type, where the test can read it back.
class TaggedTypeDeserializer : public StreamTypeDeserializer
{
public:
    TaggedTypeDeserializer(std::string id, std::string tag) : _id(std::move(id)), _tag(std::move(tag)) {}
    std::string getId() const override
    {
        return _id;
    }
    // Reads nothing from the stream, which is why deserializedMetaType() can pass an empty one.
    void deserialize(InputStream&, PropertyStreamType& type) const override
    {
        type.setMetaType(_tag);
    }

private:
    std::string _id;
    std::string _tag;
};

// getId() returns the tag and not the id under which the factory is registered. build(id)->getId()
// therefore tells which factory made the object, even when two factories share one id.
class TaggedSampleSerializer : public SampleSerializer
{
public:
    explicit TaggedSampleSerializer(std::string tag) : _tag(std::move(tag)) {}
    std::string getId() const override
    {
        return _tag;
    }
    void setStreamType(const StreamType&) override {}
    void serialize(const WriteSample&, OutputStream&) override {}

private:
    std::string _tag;
};

class TaggedSampleDeserializer : public SampleDeserializer
{
public:
    // The parameter hides the member of the same name; the initializer moves the parameter into
    // the member.
    explicit TaggedSampleDeserializer(std::string tag) : tag(std::move(tag)) {}
    void setStreamType(const StreamType&) override {}
    void deserialize(ReadSample&, InputStream&) override {}

    // Public because tagOf() reads it after casting the built object back to this class.
    std::string tag;
};

// A factory under an id that makes what its function makes.
template <typename Base, typename Product>
class FunctionFactory : public Base
{
public:
    // The function may also return null or throw, which FailureTexts uses to act out broken
    // factories.
    FunctionFactory(std::string id, std::function<std::shared_ptr<Product>()> make)
        : _id(std::move(id)), _make(std::move(make))
    {
    }
    std::string getId() const override
    {
        return _id;
    }
    // Runs the function again on each call and passes on its result or exception unchanged, so
    // whatever a test sees beyond that was added by the registry.
    std::shared_ptr<Product> build() const override
    {
        return _make();
    }

private:
    std::string _id;
    std::function<std::shared_ptr<Product>()> _make;
};

using SerializerFactory = FunctionFactory<SampleSerializerFactory, SampleSerializer>;
using DeserializerFactory = FunctionFactory<SampleDeserializerFactory, SampleDeserializer>;

// Id and tag are separate so that two factories can share an id and still be told apart by what
// they build.
std::shared_ptr<SerializerFactory> serializerFactory(const std::string& id, const std::string& tag)
{
    // The lambda must capture the tag by value. The factory lives on in a registry after this
    // call, while the referenced string may be a temporary of the caller.
    return std::make_shared<SerializerFactory>(
        id, [tag]() { return std::make_shared<TaggedSampleSerializer>(tag); });
}

std::shared_ptr<DeserializerFactory> deserializerFactory(const std::string& id, const std::string& tag)
{
    return std::make_shared<DeserializerFactory>(
        id, [tag]() { return std::make_shared<TaggedSampleDeserializer>(tag); });
}

// Needs a non-null pointer. The cast to a reference throws std::bad_cast if the object is of
// another class, so a wrong product fails the test instead of giving a wrong tag.
std::string tagOf(const std::shared_ptr<SampleDeserializer>& deserializer)
{
    return dynamic_cast<const TaggedSampleDeserializer&>(*deserializer).tag;
}

// Collects the output in a fresh stream for each call. An exception from the registry passes
// through and the stream is lost, so a test that must look at the bytes after a failure has to own
// the stream itself, as OnlyPropertyStreamTypesAreSerialized does.
ByteOutputStream serialized(const StreamTypeSerializers& serializers, const StreamType& type)
{
    ByteOutputStream stream;
    serializers.serialize(type, stream);
    return stream;
}

// Returns the meta type that the chosen deserializer left in the type. For an id without a
// deserializer the exception passes to the caller.
std::string deserializedMetaType(const StreamTypeDeserializers& deserializers, const std::string& id)
{
    BufferInputStream stream(nullptr, 0);
    TestStreamType type;
    deserializers.Deserialize(id, stream, type);
    return type.getMetaType();
}

// Turns a call into the text of its failure, so that failures can be compared in a table.
// Exceptions outside std::runtime_error are not caught here and fail the running test, which makes
// the exception type part of the check.
template <typename Call>
std::string failureText(Call call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    // No expected text equals this one, so a call that wrongly succeeds shows up as a mismatch.
    return "(no failure)";
}

// The two writing registries keep the first object for a key and the two reading registries keep
// the last. The order of the add() calls below is therefore the point of the test: swapping a pair
// would swap the expected tags.
TEST(RegistriesTest, WhichOfTwoEntriesWithOneKeyIsUsed)
{
    const TestStreamType type("vexo/plaintype");

    StreamTypeSerializers type_serializers;
    type_serializers.add(std::make_shared<TaggedTypeSerializer>("vexo/plaintype", 1));
    type_serializers.add(std::make_shared<TaggedTypeSerializer>("vexo/plaintype", 2));

    SampleSerializerFactories serializer_factories;
    serializer_factories.add(serializerFactory("copy.serialization.vexo.cid", "first"));
    serializer_factories.add(serializerFactory("copy.serialization.vexo.cid", "second"));

    StreamTypeDeserializers type_deserializers;
    type_deserializers.add(std::make_shared<TaggedTypeDeserializer>("type.cid", "first"));
    type_deserializers.add(std::make_shared<TaggedTypeDeserializer>("type.cid", "second"));

    SampleDeserializerFactories deserializer_factories;
    deserializer_factories.add(deserializerFactory("copy.serialization.vexo.cid", "first"));
    deserializer_factories.add(deserializerFactory("copy.serialization.vexo.cid", "second"));

    // The calls are stored as functions and run in the loop, so a failure is reported under the
    // name of its registry.
    struct Case
    {
        const char* registry;
        std::function<std::string()> used;
        const char* expected;
    };
    // The type serializers leave a byte and the others a string. std::to_string turns byte 1 into
    // "1", so that all four results fit the same comparison.
    const Case cases[] = {
        {"stream-type serializers: first wins",
         [&]() { return std::to_string(serialized(type_serializers, type).bytes.at(0)); }, "1"},
        {"sample serializer factories: first wins",
         [&]() { return serializer_factories.build("copy.serialization.vexo.cid")->getId(); }, "first"},
        {"stream-type deserializers: last wins", [&]() { return deserializedMetaType(type_deserializers, "type.cid"); },
         "second"},
        {"sample deserializer factories: last wins",
         [&]() { return tagOf(deserializer_factories.build("copy.serialization.vexo.cid")); }, "second"},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.registry);
        EXPECT_EQ(sample.used(), sample.expected);
    }
}

// Pins the exact wording of each failure. An unknown id, a factory that throws and a factory that
// returns null must all give the same text, which names the id that was asked for.
TEST(RegistriesTest, FailureTexts)
{
    StreamTypeSerializers type_serializers;
    type_serializers.add(std::make_shared<TaggedTypeSerializer>("vexo/image", 1));
    SampleSerializerFactories serializer_factories;
    // The text "broken" must not reach the caller; the registry replaces it with its own message.
    serializer_factories.add(std::make_shared<SerializerFactory>(
        "throws.cid", []() -> std::shared_ptr<SampleSerializer> { throw std::runtime_error("broken"); }));
    serializer_factories.add(std::make_shared<SerializerFactory>("null.cid", []() { return nullptr; }));
    SampleDeserializerFactories deserializer_factories;
    // std::logic_error is not a std::runtime_error. If the registry let it through, failureText()
    // would not catch it, so this row also checks that the exception type is converted.
    deserializer_factories.add(std::make_shared<DeserializerFactory>(
        "throws.cid", []() -> std::shared_ptr<SampleDeserializer> { throw std::logic_error("broken"); }));
    deserializer_factories.add(std::make_shared<DeserializerFactory>("null.cid", []() { return nullptr; }));
    // Stays empty, so any id is missing.
    const StreamTypeDeserializers type_deserializers;

    // Neither this meta type nor the empty one is registered above, so there is no match and no
    // fallback either.
    const TestStreamType unknown("vexo/unknown");
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* text;
    };
    // The row for the empty meta type expects a text that ends in a space, since nothing follows
    // the fixed part. The sample registries differ in wording: "with id" for serializers, "for"
    // for deserializers.
    const Case cases[] = {
        {"no serializer and no fallback", [&]() { serialized(type_serializers, unknown); },
         "No serializer for stream type vexo/unknown"},
        {"no serializer for the empty meta type", [&]() { serialized(type_serializers, TestStreamType("")); },
         "No serializer for stream type "},
        {"no sample serializer factory", [&]() { serializer_factories.build("missing.cid"); },
         "no sample serializer factory with id 'missing.cid' available"},
        {"sample serializer factory throws", [&]() { serializer_factories.build("throws.cid"); },
         "no sample serializer factory with id 'throws.cid' available"},
        {"sample serializer factory makes nothing", [&]() { serializer_factories.build("null.cid"); },
         "no sample serializer factory with id 'null.cid' available"},
        {"no type deserializer", [&]() { deserializedMetaType(type_deserializers, "missing.cid"); },
         "no type deserializer for 'missing.cid' available"},
        {"no sample deserializer factory", [&]() { deserializer_factories.build("missing.cid"); },
         "no sample deserializer factory for 'missing.cid' available"},
        {"sample deserializer factory throws", [&]() { deserializer_factories.build("throws.cid"); },
         "no sample deserializer factory for 'throws.cid' available"},
        {"sample deserializer factory makes nothing", [&]() { deserializer_factories.build("null.cid"); },
         "no sample deserializer factory for 'null.cid' available"},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(failureText(sample.call), sample.text);
    }
}

TEST(RegistriesTest, FailedLookupsAddNothing)
{
    // A first-wins registry would keep an entry that a lookup had made.
    SampleSerializerFactories serializer_factories;
    // If this failed build left an empty entry behind, the add() below would lose against it and
    // the second build would fail too.
    EXPECT_THROW(serializer_factories.build("later.cid"), std::runtime_error);
    serializer_factories.add(serializerFactory("later.cid", "later"));
    EXPECT_EQ(serializer_factories.build("later.cid")->getId(), "later");

    StreamTypeSerializers type_serializers;
    // Asking for the older type id of an unknown type gives an empty string, while serializing the
    // same type throws. Both kinds of lookup run before the add(), since either could leave an
    // entry behind.
    EXPECT_EQ(type_serializers.getVexo2TypeId(TestStreamType("vexo/audio")), "");
    EXPECT_THROW(serialized(type_serializers, TestStreamType("vexo/audio")), std::runtime_error);
    type_serializers.add(std::make_shared<TaggedTypeSerializer>("vexo/audio", 7));
    EXPECT_EQ(serialized(type_serializers, TestStreamType("vexo/audio")).bytes, (std::vector<uint8_t>{7}));
}

TEST(RegistriesTest, EmptyMetaTypeIsTheFallback)
{
    StreamTypeSerializers serializers;
    // The fallback is added first, yet the exact matches added after it must still win for their
    // own meta types.
    serializers.add(std::make_shared<TaggedTypeSerializer>("", 1));
    serializers.add(std::make_shared<TaggedVexo2TypeSerializer>("vexo/image", "vexo.type.video.vexo2_support.serialization.vexo.cid"));
    serializers.add(std::make_shared<TaggedTypeSerializer>("vexo/plaintype", 3));

    struct Case
    {
        const char* meta_type;
        std::vector<uint8_t> bytes;
        const char* vexo2_type_id;
    };
    // "vexo/unknown" has no entry and gets byte 1 from the fallback; the empty meta type finds
    // that same entry directly. "vexo/image" writes no bytes but has a type id, and
    // "vexo/plaintype" writes 3 and has none.
    const Case cases[] = {
        {"vexo/unknown", {1}, ""},
        {"", {1}, ""},
        {"vexo/image", {}, "vexo.type.video.vexo2_support.serialization.vexo.cid"},
        {"vexo/plaintype", {3}, ""},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.meta_type);
        const TestStreamType type(sample.meta_type);
        EXPECT_EQ(serialized(serializers, type).bytes, sample.bytes);
        EXPECT_EQ(serializers.getVexo2TypeId(type), sample.vexo2_type_id);
    }
}

TEST(RegistriesTest, OnlyPropertyStreamTypesAreSerialized)
{
    StreamTypeSerializers serializers;
    // With a fallback present, a missing serializer cannot be the reason for the failures below;
    // what remains is the cast of the stream type.
    serializers.add(std::make_shared<TaggedTypeSerializer>("", 1));
    const OpaqueStreamType type;
    ByteOutputStream stream;
    EXPECT_THROW(serializers.serialize(type, stream), std::bad_cast);
    EXPECT_THROW(serializers.getVexo2TypeId(type), std::bad_cast);
    // The cast has to fail before a serializer writes, otherwise byte 1 would be here.
    EXPECT_TRUE(stream.bytes.empty());
}

TEST(RegistriesTest, NullObjectsAreRefused)
{
    struct Case
    {
        const char* registry;
        std::function<void()> add;
    };
    // Each call works on its own temporary registry, so no row depends on another.
    const Case cases[] = {
        {"stream-type serializers", []() { StreamTypeSerializers().add(nullptr); }},
        {"sample serializer factories", []() { SampleSerializerFactories().add(nullptr); }},
        {"stream-type deserializers", []() { StreamTypeDeserializers().add(nullptr); }},
        {"sample deserializer factories", []() { SampleDeserializerFactories().add(nullptr); }},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.registry);
        try
        {
            sample.add();
            // FAIL() returns from the test function, so the rows after a failing one are not run.
            FAIL() << "added a null object";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "no object to add");
        }
    }
}

TEST(RegistriesTest, CopiesShareTheEntriesButNotTheMap)
{
    // The test keeps its own reference to the factory so that it can count the owners below.
    auto factory = serializerFactory("shared.cid", "shared");
    SampleSerializerFactories original;
    original.add(factory);

    SampleSerializerFactories copy = original;
    copy.add(serializerFactory("own.cid", "own"));
    EXPECT_EQ(copy.build("shared.cid")->getId(), "shared");
    EXPECT_EQ(copy.build("own.cid")->getId(), "own");
    // The entry added to the copy must not appear in the original, which proves that the maps are
    // separate.
    EXPECT_THROW(original.build("own.cid"), std::runtime_error);
    // The owners are the local variable, the original and the copy. Had copying the registry
    // cloned its factories, the count would be 2.
    EXPECT_EQ(factory.use_count(), 3);

    SampleSerializerFactories moved = std::move(copy);
    // The moved-to registry has the entries; the moved-from one is not used again.
    EXPECT_EQ(moved.build("own.cid")->getId(), "own");
}

// The factory templates over a serializer class with its class id.
class CountingSerializer : public TaggedSampleSerializer
{
public:
    // The factory template takes its id from this constant, so it needs no id argument.
    static constexpr const char* class_id = "counting.serialization.vexo.cid";
    CountingSerializer() : TaggedSampleSerializer(class_id) {}
};

class CountingDeserializer : public TaggedSampleDeserializer
{
public:
    static constexpr const char* class_id = "counting.serialization.vexo.cid";
    // The tag differs from the class id, so tagOf() checks the built object and not merely the id.
    CountingDeserializer() : TaggedSampleDeserializer("counting") {}
};

TEST(RegistriesTest, FactoryTemplatesMakeANewInstancePerBuild)
{
    const sample_serializer_factory<CountingSerializer> serializers;
    EXPECT_EQ(serializers.getId(), "counting.serialization.vexo.cid");
    const auto first = serializers.build();
    const auto second = serializers.build();
    // Both pointers are still held here, so different addresses do mean different objects; a
    // released first object could have had its address reused.
    EXPECT_NE(first, second);
    EXPECT_NE(dynamic_cast<CountingSerializer*>(first.get()), nullptr);

    const sample_deserializer_factory<CountingDeserializer> deserializers;
    EXPECT_EQ(deserializers.getId(), "counting.serialization.vexo.cid");
    // Both temporaries live until the end of the full expression, so their addresses can be
    // compared as well.
    EXPECT_NE(deserializers.build(), deserializers.build());
    EXPECT_EQ(tagOf(deserializers.build()), "counting");
}

} // namespace
