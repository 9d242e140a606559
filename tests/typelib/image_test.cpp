// The type library image: what is written reads back the same, and damaged
// or hostile bytes are rejected with a status, never a crash.
#include "orvcom/com_error.h"
#include "sample_library.h"
#include "type_library/orvane_type_library.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace orv::testing {
namespace {

using namespace com::typelib;

HRESULT ReadStatus(std::span<const std::byte> image) {
    try {
        ReadImage(image);
        return S_OK;
    } catch (const com::ComError& error) {
        return error.status();
    }
}

TEST(TypeLibraryImage, RoundTripsEveryFeature) {
    for (const LibraryDescription& library :
         {SampleLibrary(), orv::component::OrvaneTypeLibrary()}) {
        SCOPED_TRACE(std::string(library.name.begin(), library.name.end()));
        EXPECT_EQ(ReadImage(WriteImage(library)), library);
    }
}

TEST(TypeLibraryImage, EveryTruncationIsRejected) {
    const auto image = WriteImage(SampleLibrary());
    for (std::size_t size = 0; size < image.size(); ++size) {
        const HRESULT status = ReadStatus(std::span(image).first(size));
        EXPECT_TRUE(status == TYPE_E_INVDATAREAD || status == TYPE_E_UNSUPFORMAT)
            << "prefix of " << size << " bytes gave " << std::hex << status;
    }
}

TEST(TypeLibraryImage, TrailingBytesAreRejected) {
    auto image = WriteImage(SampleLibrary());
    image.push_back(std::byte{0});
    EXPECT_EQ(ReadStatus(image), TYPE_E_INVDATAREAD);
}

TEST(TypeLibraryImage, ForeignBytesAreNotAnImage) {
    const std::string text = "MSFT\x02\x00\x01\x00 not ours";
    EXPECT_EQ(ReadStatus(std::as_bytes(std::span(text))), TYPE_E_UNSUPFORMAT);
    EXPECT_FALSE(LooksLikeImage(std::as_bytes(std::span(text))));
}

// Any single damaged byte either still reads as a valid library or is
// rejected cleanly; the sanitizer builds catch anything in between.
TEST(TypeLibraryImage, DamagedBytesNeverReadAsGarbage) {
    const auto image = WriteImage(SampleLibrary());
    for (std::size_t at = 0; at < image.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
            auto damaged = image;
            damaged[at] = static_cast<std::byte>(value);
            try {
                Validate(ReadImage(damaged));
            } catch (const com::ComError& error) {
                EXPECT_TRUE(error.status() == TYPE_E_INVDATAREAD ||
                            error.status() == TYPE_E_UNSUPFORMAT)
                    << "byte " << at << " = " << int(value);
            }
        }
    }
}

TEST(TypeLibraryImage, HugeCountsRunOutOfBytes) {
    auto image = WriteImage(SampleLibrary());
    // The type count follows the magic, guid, versions, lcid, flags and the two strings.
    const std::size_t nameAndDoc = 2 + 2 * 6 + 2 + 2 * 14;
    const std::size_t typeCount = 8 + 16 + 2 + 2 + 4 + 2 + nameAndDoc;
    ASSERT_EQ(std::to_integer<int>(image[typeCount]), 4);
    image[typeCount] = std::byte{0xFF};
    image[typeCount + 1] = std::byte{0xFF};
    EXPECT_EQ(ReadStatus(image), TYPE_E_INVDATAREAD);
}

struct Fault {
    const char* what;
    std::function<void(LibraryDescription&)> apply;
};
void PrintTo(const Fault& c, std::ostream* out) {
    *out << c.what;
}

class InvalidDescription : public ::testing::TestWithParam<Fault> {};

TEST_P(InvalidDescription, IsRejectedByWriterAndServer) {
    LibraryDescription library = SampleLibrary();
    GetParam().apply(library);
    for (const auto& attempt : std::vector<std::function<void()>>{[&] { WriteImage(library); },
                                                                  [&] {
                                                                      Serve(library);
                                                                  }}) {
        try {
            attempt();
            ADD_FAILURE() << "accepted";
        } catch (const com::ComError& error) {
            EXPECT_EQ(error.status(), E_INVALIDARG);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypeLibraryImage, InvalidDescription,
    ::testing::Values(Fault{"unknown parameter type",
                            [](auto& l) {
                                l.types[1].functions[0].params[0].type.userType = u"Nothing";
                            }},
                      Fault{"unknown base",
                            [](auto& l) {
                                l.types[1].implemented[0].name = u"IMissing";
                            }},
                      Fault{"named type without VT_USERDEFINED",
                            [](auto& l) {
                                l.types[1].functions[0].params[0].type.vt = VT_I4;
                            }},
                      Fault{"raw VT_PTR",
                            [](auto& l) {
                                l.types[1].functions[0].result = {VT_PTR, {}, 0};
                            }},
                      Fault{"default without flag",
                            [](auto& l) {
                                l.types[1].functions[2].params[0].flags = PARAMFLAG_FIN;
                            }},
                      Fault{"flag without default",
                            [](auto& l) {
                                l.types[1].functions[2].params[0].defaultValue.reset();
                            }},
                      Fault{"constant on an interface",
                            [](auto& l) {
                                l.types[1].constants.push_back({u"X", 1, {}});
                            }},
                      Fault{"function on an enumeration",
                            [](auto& l) {
                                l.types[0].functions.push_back(l.types[1].functions[0]);
                            }},
                      Fault{"unsupported kind",
                            [](auto& l) {
                                l.types[0].kind = TKIND_RECORD;
                            }},
                      Fault{"kind out of range",
                            [](auto& l) {
                                l.types[0].kind = static_cast<TYPEKIND>(99);
                            }},
                      Fault{"invoke kind out of range",
                            [](auto& l) {
                                l.types[1].functions[0].invokeKind = static_cast<INVOKEKIND>(3);
                            }},
                      Fault{"two types of one name",
                            [](auto& l) {
                                l.types[3].name = u"ipainter";
                            }},
                      Fault{"class implementing an enumeration",
                            [](auto& l) {
                                l.types[3].implemented[0].name = u"Colours";
                            }},
                      Fault{"interface deriving from itself",
                            [](auto& l) {
                                l.types[1].implemented[0].name = u"IPainter";
                            }},
                      Fault{"too many indirections",
                            [](auto& l) {
                                l.types[1].functions[0].params[0].type.indirections = 9;
                            }},
                      Fault{"nameless library",
                            [](auto& l) {
                                l.name.clear();
                            }},
                      Fault{"nameless parameter",
                            [](auto& l) {
                                l.types[1].functions[2].params[1].name.clear();
                            }}),
    [](const auto& test) {
        std::string name = test.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
} // namespace orv::testing
