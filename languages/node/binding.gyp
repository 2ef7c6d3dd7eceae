{
  "targets": [{
    "target_name": "movaro",
    "sources": ["movaro.c"],
    "cflags": ["<!@(pkg-config --cflags movaro-utf8)"],
    "libraries": ["<!@(pkg-config --libs movaro-utf8)"]
  }]
}
