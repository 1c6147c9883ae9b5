/*
 * Reads fixed-size records and turns a non-zero I/O result into the end of the program, so a
 * caller either gets its data or does not continue. ReadDataRecord runs the whole sequence: open,
 * one seek, consecutive reads, close.
 */
#include "deck/data_file.h"

#include <string>

#include "deck/data_file_layout.h"
#include "platform/dos/termination.h"

void CheckIo(int result, const char* what) {
  if (result == 0) return;
  RunError(result, std::string(what) + " " + kDataFileName);
}

void CheckOpen(int result, const platform::ReadOnlyFile& file, const std::string& path) {
  if (result == 0) return;
  RunError(result, "cannot open " + path + ": " + file.ErrorText());
}

DataFile::DataFile(uint32_t record_size) : record_size_(record_size) {
  auto path = platform::FindDataFile(kDataFileName);
  if (!path) RunError(kErrorFileNotFound, kDataFileName);
  CheckOpen(file_.Open(*path), file_, *path);
}

DataFile::~DataFile() { file_.Close(); }

// Widened to 64 bits before multiplying; record 12 of size 8190 starts at byte 98280.
void DataFile::Seek(int record) { CheckIo(file_.Seek(static_cast<uint64_t>(record) * record_size_), "positioning in"); }

void DataFile::Read(void* destination) { CheckIo(file_.ReadExactly(destination, record_size_), "reading"); }

void DataFile::Close() { CheckIo(file_.Close(), "closing"); }

void ReadDataRecord(uint32_t record_size, int first_record, std::initializer_list<void*> destinations) {
  DataFile file(record_size);
  file.Seek(first_record);
  // Each destination needs room for record_size bytes; successive reads deliver successive
  // records.
  for (void* destination : destinations) file.Read(destination);
  file.Close();
}
