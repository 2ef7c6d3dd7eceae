// Prints where each number given was issued: the columns of movaro --format=tsv, and the carrier.
using System;
using System.Linq;
using System.Runtime.InteropServices;
using System.Text;

[StructLayout(LayoutKind.Sequential)]
struct MovaroAnswer {
  [MarshalAs(UnmanagedType.ByValArray, SizeConst = 8)] public byte[] Prefix, AreaCode;
  [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32)] public byte[] Province, City;
  [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64)] public byte[] CardType;
  [MarshalAs(UnmanagedType.ByValArray, SizeConst = 16)] public byte[] Carrier;
}

static class Find {
  [DllImport("movaro-utf8", CallingConvention = CallingConvention.Cdecl)]  // "MovaroUtf8" on Windows
  static extern int movaro_find(byte[] number, out MovaroAnswer answer);

  static string Text(byte[] field) => Encoding.UTF8.GetString(field, 0, Array.IndexOf(field, (byte)0));

  static void Main(string[] args) {
    foreach (string number in args) {
      if (movaro_find(Encoding.UTF8.GetBytes(number + "\0"), out MovaroAnswer a) < 0)
        Console.Error.WriteLine("find: unusable number: " + number);
      var fields = new[] { a.Prefix, a.AreaCode, a.Province, a.City, a.CardType, a.Carrier };
      Console.WriteLine(string.Join("\t", new[] { number }.Concat(fields.Select(Text))));
    }
  }
}
