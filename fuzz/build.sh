#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into fuzz-out/ at the top of the repository.
# Not part of the CMake build. Seed them with the sample data, for example:
#   mkdir -p fuzz-out/corpus-sounding
#   fuzz-out/fuzz_sounding -max_total_time=300 -max_len=4096 fuzz-out/corpus-sounding Data/4PVES
#   fuzz-out/fuzz_fields   -max_total_time=300 -max_len=4096 fuzz-out/corpus-fields Data/4PVES
#   fuzz-out/fuzz_profile  -max_total_time=300 -max_len=4096 fuzz-out/corpus-profile Data/4PPRFL Data/RECTCL
#   fuzz-out/fuzz_ves      -max_total_time=300 -max_len=4096 fuzz-out/corpus-ves <folder holding a .ves file>
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz-out
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. -Itests)
platform=(platform/SysUtils.cpp platform/Gbk.cpp platform/Interaction.cpp platform/ScriptedInteraction.cpp
          platform/TextFileReader.cpp platform/TextFileWriter.cpp platform/FileOperations.cpp platform/FileSizeSignal.cpp)
survey=(survey/ArrayType.cpp survey/DataRow.cpp survey/LoadDatFile.cpp survey/ProfileTable.cpp
        survey/ReaderSupport.cpp survey/SaveResults.cpp survey/SavedNumbers.cpp survey/SortStationRows.cpp survey/SoundingTable.cpp
        survey/SplitFields.cpp survey/StationCollection.cpp survey/TMessagePump.cpp survey/TRecordIndex.cpp survey/TRowsLeftOut.cpp)
for target in fuzz_sounding fuzz_fields fuzz_profile fuzz_ves; do
  clang++ "${flags[@]}" "fuzz/$target.cpp" "${platform[@]}" "${survey[@]}" -o "$out/$target"
  echo "built $out/$target"
done
