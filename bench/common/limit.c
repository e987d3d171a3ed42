/* The "limit" of the console benchmarks: what one plain pass over the bytes costs.
 *
 *   limit lines FILE        reads FILE in 1 MiB pieces, finds every line end with memchr and
 *                           prints the number of lines that begin with "###"
 *   limit copy FILE OUT     the same pass, and writes every piece read to OUT
 *   limit table             reads standard input in 1 MiB pieces, maps every byte through a
 *                           256-byte table into an output buffer and writes it to standard
 *                           output
 *
 * Lines are ended by LF here (CR LF files: the CR stays with the line); a line that crosses
 * two pieces is followed into the next piece. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kPiece = 1 << 20 };
static char in[kPiece];
static char out[kPiece];

static void write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w <= 0) {
      perror("write");
      exit(1);
    }
    p += w;
    n -= (size_t)w;
  }
}

/* Counts "###" line starts in [p, p + n); *at_start says whether p begins a line, *head
 * holds how many '#' of the current line's start are already seen. */
static long scan(const char* p, size_t n, int* head) {
  long count = 0;
  const char* end = p + n;
  while (p < end) {
    /* the start of a line (or the rest of a start cut by the piece end) */
    while (*head >= 0 && *head < 3 && p < end) {
      if (*p == '#') {
        ++*head;
        ++p;
      } else {
        *head = -1;
      }
    }
    if (*head == 3) {
      ++count;
      *head = -1;
    }
    if (p >= end) break;
    const char* nl = memchr(p, '\n', (size_t)(end - p));
    if (nl == NULL) break;
    p = nl + 1;
    *head = 0;
  }
  return count;
}

int main(int argc, char** argv) {
  if (argc >= 3 && (strcmp(argv[1], "lines") == 0 || strcmp(argv[1], "copy") == 0)) {
    int fd = open(argv[2], O_RDONLY);
    int to = -1;
    if (fd < 0) {
      perror(argv[2]);
      return 1;
    }
    if (strcmp(argv[1], "copy") == 0) {
      if (argc < 4) return 2;
      to = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (to < 0) {
        perror(argv[3]);
        return 1;
      }
    }
    long count = 0;
    int head = 0;
    ssize_t n;
    while ((n = read(fd, in, kPiece)) > 0) {
      count += scan(in, (size_t)n, &head);
      if (to >= 0) write_all(to, in, (size_t)n);
    }
    if (n < 0) {
      perror("read");
      return 1;
    }
    if (to >= 0) close(to);
    close(fd);
    printf("%ld\n", count);
    return 0;
  }
  if (argc >= 2 && strcmp(argv[1], "table") == 0) {
    unsigned char map[256];
    for (int i = 0; i < 256; ++i) map[i] = (unsigned char)(i < 128 ? i : 255 - (i - 128));
    ssize_t n;
    while ((n = read(0, in, kPiece)) > 0) {
      for (ssize_t i = 0; i < n; ++i) out[i] = (char)map[(unsigned char)in[i]];
      write_all(1, out, (size_t)n);
    }
    return n < 0 ? 1 : 0;
  }
  fprintf(stderr, "usage: limit lines FILE | copy FILE OUT | table\n");
  return 2;
}
