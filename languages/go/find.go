// Prints where each number given was issued: the columns of movaro --format=tsv, and the carrier.
package main

// #cgo pkg-config: movaro-utf8
// #include <stdlib.h>
// #include <movaro_utf8.h>
import "C"

import (
	"fmt"
	"os"
	"unsafe"
)

func main() {
	for _, number := range os.Args[1:] {
		text := C.CString(number)
		var a C.movaro_answer
		if C.movaro_find(text, &a) < 0 {
			fmt.Fprintln(os.Stderr, "find: unusable number:", number)
		}
		C.free(unsafe.Pointer(text))
		fmt.Printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\n", number, C.GoString(&a.prefix[0]),
			C.GoString(&a.area_code[0]), C.GoString(&a.province[0]), C.GoString(&a.city[0]),
			C.GoString(&a.card_type[0]), C.GoString(&a.carrier[0]))
	}
}
