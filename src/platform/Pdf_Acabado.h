// Whether a PDF file that a library wrote through a handle of its own (the toolkit's PDF writer,
// which drops its write errors) is whole on disk. A disk that fills midway leaves a file cut
// short, or one with a stretch missing where the writes failed and later ones succeeded; such a
// file must never take the place of a user's good PDF.
//
// Judged as a reader finds a file's objects: the file begins as a PDF begins and ends with
// "startxref", the offset of its cross-reference table and "%%EOF"; the table stands at that
// offset and every object it lists stands at its own offset, numbered as listed; the trailer
// after the table names the root and as many objects as the table holds. The offsets are the
// writer's own count of the bytes it produced, so any of them lost before the end shifts what
// follows away from where the table says it is. Only a classic table (the toolkit's writer's)
// is taken; the reads are a few bytes an object, at the offsets the table gives.
//
//   Escritura_Atomica escritura(ruta);
//   ... the library writes escritura.Ruta_Temporal() and closes it ...
//   if (!escritura.Confirmar(Pdf_Acabado)) ...;   // the user's file is as it was
#pragma once

// `fd`: the file, open for reading (read with pread; its offset is left alone).
bool Pdf_Acabado(int fd);
