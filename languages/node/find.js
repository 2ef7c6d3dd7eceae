// Prints where each number given was issued: the columns of movaro --format=tsv, and the carrier.
const find = require('./build/Release/movaro.node');

let status = 0;
for (const number of process.argv.slice(2)) {
  const a = find(number);
  if (a === null) {
    console.error(`find: unusable number: ${number}`);
    status = 1;
  }
  const { prefix, area_code, province, city, card_type, carrier } = a ?? {};
  console.log([number, prefix, area_code, province, city, card_type, carrier].join('\t'));
}
process.exitCode = status;
