// Feeds arbitrary bytes to the user data type reader through a file, as the resource manager hands
// it one, then queries the model as the user data pages do. The input may include itself.
#include "renderer/UserDataTypes.h"

#include "FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuorvelTest::FuzzInputFile input("userdata", ".userdatatypes.xml");
    Quorvel::UserDataTypes types;
    types.LoadFile(input.Write(data, size));
    std::vector<Quorvel::UserDataProperty> properties;
    for (std::uint32_t mask : {0u, 1u, 2u, 4u, 8u}) {
        for (std::int32_t index = 0; const Quorvel::UserDataClass* type = types.GetClass(index, mask); ++index) {
            Quorvel::UserDataClass::GetSortedProperties(*type, properties);
            for (const Quorvel::UserDataProperty& property : properties) {
                if (!property.valueType.enumType) continue;
                std::vector<Quorvel::UserDataEnumItem> items;
                Quorvel::UserDataEnum::GetSortedItems(*property.valueType.enumType, items);
            }
        }
    }
    for (const auto& [name, type] : types.GetEnums()) {
        std::vector<Quorvel::UserDataEnumItem> items;
        Quorvel::UserDataEnum::GetSortedItems(*type, items);
    }
    return 0;
}
